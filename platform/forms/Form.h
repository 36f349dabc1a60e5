#pragma once

#include <QMainWindow>

// What closing a form does: nothing, hide it, free it, or minimise it.
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// A top-level window whose close goes through a close handler that may
// change the close action: caNone keeps it open, any other closes it.
// Closing the application's main window ends the message loop; the window
// itself is destroyed with the application's other objects afterwards.
class TForm : public QMainWindow {
public:
    using QMainWindow::QMainWindow;

protected:
    // The form's close handler; action starts as caHide.
    virtual void DoClose(TCloseAction& action) { (void)action; }
    void closeEvent(QCloseEvent* event) override;
};
