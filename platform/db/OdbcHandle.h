#pragma once

#include "platform/system/Exceptions.h"

#include <sql.h>

// Owns one ODBC handle and frees it when it goes.
class OdbcHandle {
public:
    OdbcHandle() = default;
    // Allocates a handle of the given type below parent; throws EOdbcError
    // with the parent's diagnostics where that fails.
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);
    ~OdbcHandle();
    OdbcHandle(OdbcHandle&& other) noexcept;
    OdbcHandle& operator=(OdbcHandle&& other) noexcept;
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;

    SQLHANDLE Get() const { return handle_; }
    SQLSMALLINT Type() const { return type_; }
    explicit operator bool() const { return handle_ != SQL_NULL_HANDLE; }
    void Reset();

    // The error that the last call on this handle reported, with the
    // driver's own text; fallback where the driver gave none.
    EOdbcError Error(const char* fallback) const;
    // Throws Error(fallback) unless result is a success.
    void Check(SQLRETURN result, const char* fallback) const;

private:
    SQLSMALLINT type_ = 0;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

inline bool Succeeded(SQLRETURN result)
{
    return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO;
}
