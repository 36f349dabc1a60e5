#pragma once

#include <sql.h>
#include <sqlext.h>

// The functions of the ODBC driver manager that the program calls. The
// library is loaded when the first data-access object is made, not linked, so
// that a machine without it gets a clear error instead of a program that
// can't start at all.
struct OdbcApi {
    decltype(&::SQLAllocHandle) AllocHandle;
    decltype(&::SQLFreeHandle) FreeHandle;
    decltype(&::SQLSetEnvAttr) SetEnvAttr;
    decltype(&::SQLSetConnectAttr) SetConnectAttr;
    decltype(&::SQLConnect) Connect;
    decltype(&::SQLDisconnect) Disconnect;
    decltype(&::SQLGetInfo) GetInfo;
    decltype(&::SQLGetDiagRec) GetDiagRec;
    decltype(&::SQLExecDirect) ExecDirect;
    decltype(&::SQLBindParameter) BindParameter;
    decltype(&::SQLNumResultCols) NumResultCols;
    decltype(&::SQLDescribeCol) DescribeCol;
    decltype(&::SQLBindCol) BindCol;
    decltype(&::SQLFetch) Fetch;
    decltype(&::SQLGetData) GetData;
    decltype(&::SQLSetStmtAttr) SetStmtAttr;
};

// The library's name as the dynamic loader looks it up.
extern const char* const OdbcLibraryName;

// Loads the driver manager on first use; throws Exception naming the library
// and the package that provides it where it can't be loaded.
const OdbcApi& Odbc();

// Loads the driver manager now, where it isn't yet: data-access objects call
// it as they are made, so that a machine without it fails at start-up.
void LoadDriverManager();
