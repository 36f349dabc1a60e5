/*
 * Keeps the global Application pointer on top of a Qt application object and tracks what the
 * program owns. CreateForm registers one destroy function per object, and the first widget becomes
 * the main form. DestroyOwned runs those functions newest first. RunProgram wraps the program body
 * and turns any exception that escapes it into an error box and a result of 1.
 */
#include "Application.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/MessageBox.h"
#include "platform/system/ExceptionGuard.h"

#include <QIcon>
#include <QWidget>

TApplication* Application = nullptr;

TApplication::TApplication(int argc, char** argv) : previous_(Application)
{
    // Only the program name is passed on. argc_ and argv_ are members because Qt requires them to
    // stay valid while its application object lives.
    argv_[0] = argc > 0 ? argv[0] : nullptr;
    argc_ = argv_[0] ? 1 : 0;
    // An existing Qt application is used and isn't destroyed here.
    if (!QCoreApplication::instance())
        application_ = std::make_unique<QApplication>(argc_, argv_);
    Application = this;
}

TApplication::~TApplication()
{
    // Owned objects go before application_, a member that is destroyed after this body.
    DestroyOwned();
    Application = previous_;
}

void TApplication::DestroyOwned()
{
    while (!destroyers_.empty()) {
        destroyers_.back()();
        destroyers_.pop_back();
    }
    mainForm_ = nullptr;
}

void TApplication::Initialize()
{
    InstallFontSubstitutions();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/mainicon.png")));
    // The main window's close ends the program, not the last window's.
    QApplication::setQuitOnLastWindowClosed(false);
    SetExceptionHandler([this](const std::string& message) { ShowException(QString::fromStdString(message)); });
}

QString TApplication::Title() const
{
    return QCoreApplication::applicationName();
}

void TApplication::SetTitle(const QString& title)
{
    QCoreApplication::setApplicationName(title);
}

void TApplication::Run()
{
    if (mainForm_) {
        mainForm_->show();
        QApplication::exec();
    }
}

void TApplication::ShowException(const QString& message) const
{
    ShowMessageBox(message, Title(), TMessageIcon::Error);
}

void TApplication::Own(std::function<void()> destroy, QWidget* form)
{
    destroyers_.push_back(std::move(destroy));
    // Only a widget can become the main form, and only the first one.
    if (form && !mainForm_)
        mainForm_ = form;
}

int RunProgram(int argc, char** argv, const std::function<void()>& body)
{
    TApplication application(argc, argv);
    try {
        body();
    } catch (...) {
        // The message is read before the owned objects are destroyed.
        const QString message = QString::fromStdString(CurrentExceptionMessage());
        application.DestroyOwned();
        application.ShowException(message);
        return 1;
    }
    return 0;
}
