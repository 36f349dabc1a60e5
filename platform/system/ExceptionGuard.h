#pragma once

#include <exception>
#include <functional>
#include <string>

// The program's default exception handling: every event handler runs inside
// Guard, which passes an escaping exception to the installed handler and lets
// the program go on. EAbort ends a handler silently and reaches no handler.
using ExceptionHandler = std::function<void(const std::string& message)>;

// Installs the handler (null restores the default, which writes to stderr).
void SetExceptionHandler(ExceptionHandler handler);

void Guard(const std::function<void()>& action);

// The message of the exception being handled: what() of a standard
// exception, a fixed text for any other. Call only inside a catch block.
std::string CurrentExceptionMessage();

// The text a handler shows for an exception's message: a full stop is added
// where the message ends in a character after "." in code order.
std::string ExceptionDisplayText(const std::string& message);

// action wrapped in Guard, for connecting to a signal (whose arguments it
// does not take).
template <typename Action>
auto Guarded(Action action)
{
    return [action] { Guard(action); };
}
