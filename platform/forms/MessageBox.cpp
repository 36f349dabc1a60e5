/*
 * Sends every message box through one presenter that can be replaced; the default shows a box with
 * no modality and waits in a local event loop until it finishes.
 */
#include "MessageBox.h"

#include <QEventLoop>
#include <QMessageBox>

namespace {

void ShowAndWait(const QString& text, const QString& caption, TMessageIcon icon)
{
    QMessageBox box(icon == TMessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    QMessageBox::Ok);
    box.setWindowModality(Qt::NonModal);
    // Other windows keep working while this call waits here; finished quits the loop however the
    // box was closed.
    QEventLoop wait;
    QObject::connect(&box, &QMessageBox::finished, &wait, &QEventLoop::quit);
    box.show();
    wait.exec();
}

MessageBoxPresenter& Presenter()
{
    static MessageBoxPresenter presenter = ShowAndWait;
    return presenter;
}

} // namespace

void ShowMessageBox(const QString& text, const QString& caption, TMessageIcon icon)
{
    Presenter()(text, caption, icon);
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter)
{
    // An empty function would throw when called, so nullptr puts ShowAndWait back.
    Presenter() = presenter ? std::move(presenter) : MessageBoxPresenter(ShowAndWait);
}
