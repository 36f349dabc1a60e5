/*
 * Wraps the allocation, release and error reporting of ODBC handles around the driver manager's
 * functions from Odbc(). The constructor allocates a handle below its parent, and Reset or the
 * destructor frees it. A move hands the handle over and leaves the source null, so each handle is
 * freed exactly once. Check and Error turn a failed return into an EOdbcError built from the
 * handle's first diagnostic record.
 */
#include "OdbcHandle.h"

#include "platform/db/OdbcLibrary.h"

#include <string>
#include <utility>

namespace {

// Reads the first diagnostic record only. state holds the five-character SQLSTATE and its
// terminator. Where the read fails, the fallback goes without a state; where it succeeds but gives
// no text, the fallback goes with that state.
EOdbcError DiagnosticError(SQLSMALLINT type, SQLHANDLE handle, const char* fallback)
{
    SQLCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    SQLCHAR text[SQL_MAX_MESSAGE_LENGTH + 1] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN result =
        Odbc().GetDiagRec(type, handle, 1, state, &nativeError, text, sizeof text, &length);
    if (!Succeeded(result) || text[0] == 0)
        return EOdbcError(fallback, Succeeded(result) ? reinterpret_cast<char*>(state) : "");
    return EOdbcError(reinterpret_cast<char*>(text), reinterpret_cast<char*>(state), nativeError);
}

} // namespace

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type)
{
    const SQLRETURN result = Odbc().AllocHandle(type, parent, &handle_);
    if (!Succeeded(result)) {
        handle_ = SQL_NULL_HANDLE;
        if (parent == SQL_NULL_HANDLE)
            throw EOdbcError("The ODBC driver manager could not allocate an environment.", "");
        // An environment has no parent whose diagnostics could be read, hence the fixed text
        // above. A statement's diagnostics are read from its connection, and any other type's from
        // the environment.
        const SQLSMALLINT parentType = type == SQL_HANDLE_STMT ? SQL_HANDLE_DBC : SQL_HANDLE_ENV;
        throw DiagnosticError(parentType, parent, "The ODBC driver manager could not allocate a handle.");
    }
}

OdbcHandle::~OdbcHandle()
{
    Reset();
}

OdbcHandle::OdbcHandle(OdbcHandle&& other) noexcept
    : type_(other.type_), handle_(std::exchange(other.handle_, nullptr))
{
}

OdbcHandle& OdbcHandle::operator=(OdbcHandle&& other) noexcept
{
    if (this != &other) {
        Reset();
        type_ = other.type_;
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

void OdbcHandle::Reset()
{
    if (handle_ != SQL_NULL_HANDLE)
        Odbc().FreeHandle(type_, handle_);
    // Cleared after freeing, so a second Reset or the destructor frees nothing.
    handle_ = SQL_NULL_HANDLE;
}

EOdbcError OdbcHandle::Error(const char* fallback) const
{
    return DiagnosticError(type_, handle_, fallback);
}

void OdbcHandle::Check(SQLRETURN result, const char* fallback) const
{
    if (!Succeeded(result))
        throw Error(fallback);
}
