#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// The application object: it owns the program's forms and data modules,
// makes the first form created its main window, runs the message loop until
// that window closes, and shows an exception that escapes any event handler
// in an error box captioned with its title, after which the program goes on.
class TApplication {
public:
    // Makes the process's Qt application object, or uses the one that exists.
    // It is given the program's name alone: the command line is ignored, the
    // toolkit's own options (-reverse, -stylesheet, -platform...) included.
    TApplication(int argc, char** argv);
    // DestroyOwned, then the process's application object.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Font names, the program icon and the default exception handler.
    void Initialize();
    QString Title() const;
    void SetTitle(const QString& title);

    // Makes a T owned by the application. reference is set as soon as the
    // object's memory exists, before it is built, and set back to null where
    // building it fails (the exception then passes on).
    template <typename T>
    void CreateForm(T*& reference);

    // Shows the main window and runs the message loop until it closes.
    void Run();
    QWidget* MainForm() const { return mainForm_; }

    void ShowException(const QString& message) const;
    // Destroys what it owns, the last created first.
    void DestroyOwned();

private:
    void Own(std::function<void()> destroy, QWidget* form);

    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> application_;
    TApplication* previous_;
    std::vector<std::function<void()>> destroyers_;
    QWidget* mainForm_ = nullptr;
};

extern TApplication* Application;

// Runs the program body with its application object, under the last-chance
// handler: an exception of any kind that escapes the body ends the program.
// The objects made so far are destroyed before the error box shows, so that
// none of their handlers (a running timer's among them) can run inside the
// box's event loop against an object that was never made. The box is
// captioned with the title, and the result is 1; otherwise it is 0.
int RunProgram(int argc, char** argv, const std::function<void()>& body);

template <typename T>
void TApplication::CreateForm(T*& reference)
{
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    try {
        new (memory) T();
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    QWidget* form = nullptr;
    if constexpr (std::is_base_of_v<QWidget, T>)
        form = reference;
    Own([&reference] {
        delete reference;
        reference = nullptr;
    }, form);
}
