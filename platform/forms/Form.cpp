/*
 * Runs the form's close handler under Guard, starting from caHide; caNone keeps the window open,
 * and closing the main form also ends the application's loop.
 */
#include "Form.h"

#include "platform/forms/Application.h"
#include "platform/system/ExceptionGuard.h"

#include <QCloseEvent>

void TForm::closeEvent(QCloseEvent* event)
{
    TCloseAction action = TCloseAction::caHide;
    Guard([&] { DoClose(action); });
    if (action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    event->accept();
    if (Application && Application->MainForm() == this)
        QCoreApplication::quit();
}
