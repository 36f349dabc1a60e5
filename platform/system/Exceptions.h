#pragma once

#include <stdexcept>
#include <string>

// The exception family of the program. Every handler lets these escape to the
// application's guard, which shows the message (or nothing, for EAbort).
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Ends the current event silently: the guard swallows it without a message.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

[[noreturn]] void Abort();

// A data-set error of our own, such as a field looked up on a closed query.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// An error reported by the ODBC driver manager or a driver: the message is the
// driver's diagnostic text, the SQLSTATE tells what kind of error it was.
class EOdbcError : public Exception {
public:
    EOdbcError(const std::string& message, std::string sqlState, long nativeError = 0)
        : Exception(message), sqlState_(std::move(sqlState)), nativeError_(nativeError) {}
    const std::string& SqlState() const { return sqlState_; }
    long NativeError() const { return nativeError_; }
    // True where the link to the server is gone: SQLSTATE class 08, and what
    // the drivers report instead when the server ended the session or the
    // socket broke (PostgreSQL's 57P01, 57P02 and 57P05; MariaDB's client
    // errors 2006, 2013, 5013 and 5014 under HY000).
    bool ConnectionLost() const;

private:
    std::string sqlState_;
    long nativeError_;
};
