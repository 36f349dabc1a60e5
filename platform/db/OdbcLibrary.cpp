/*
 * Loads the ODBC driver manager at run time with dlopen and fills an OdbcApi table with its
 * functions, each looked up by name. Odbc() does this once, through a function-local static, and
 * every later call returns the same table. LoadDriverManager only triggers that first load. A
 * library that can't be loaded, or a function it lacks, becomes an Exception naming it.
 */
#include "OdbcLibrary.h"

#include "platform/system/Exceptions.h"

#include <dlfcn.h>
#include <string>

const char* const OdbcLibraryName = "libodbc.so.2";

namespace {

void* Symbol(void* library, const char* name)
{
    // dlsym gives null for a name the library doesn't export.
    void* symbol = dlsym(library, name);
    if (!symbol)
        throw Exception(std::string("The ODBC driver manager ") + OdbcLibraryName +
                        " has no function " + name + ".");
    return symbol;
}

template <typename Function>
void Resolve(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(Symbol(library, name));
}

void ResolveAll(void* library, OdbcApi& api);

OdbcApi Load()
{
    // RTLD_NOW resolves the library's own references before dlopen returns, so an incomplete
    // install fails here rather than at a later call. RTLD_LOCAL keeps its symbols out of the
    // global lookup.
    void* library = dlopen(OdbcLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        throw Exception(std::string("The data-access components are not installed: the ODBC driver manager ") +
                        OdbcLibraryName + " could not be loaded (" + (reason ? reason : "unknown reason") +
                        "). Install the package unixodbc.");
    }
    OdbcApi api{};
    try {
        ResolveAll(library, api);
    } catch (...) {
        // A partly filled table is dropped and the library closed, so a later attempt starts again
        // from dlopen.
        dlclose(library);
        throw;
    }
    // The library stays loaded for the rest of the run: drivers it loaded
    // may still be in use while the program shuts down.
    return api;
}

void ResolveAll(void* library, OdbcApi& api)
{
    Resolve(library, api.AllocHandle, "SQLAllocHandle");
    Resolve(library, api.FreeHandle, "SQLFreeHandle");
    Resolve(library, api.SetEnvAttr, "SQLSetEnvAttr");
    Resolve(library, api.SetConnectAttr, "SQLSetConnectAttr");
    Resolve(library, api.Connect, "SQLConnect");
    Resolve(library, api.Disconnect, "SQLDisconnect");
    Resolve(library, api.GetInfo, "SQLGetInfo");
    Resolve(library, api.GetDiagRec, "SQLGetDiagRec");
    Resolve(library, api.ExecDirect, "SQLExecDirect");
    Resolve(library, api.BindParameter, "SQLBindParameter");
    Resolve(library, api.NumResultCols, "SQLNumResultCols");
    Resolve(library, api.DescribeCol, "SQLDescribeCol");
    Resolve(library, api.BindCol, "SQLBindCol");
    Resolve(library, api.Fetch, "SQLFetch");
    Resolve(library, api.GetData, "SQLGetData");
    Resolve(library, api.SetStmtAttr, "SQLSetStmtAttr");
}

} // namespace

const OdbcApi& Odbc()
{
    // A failed load is tried again by the next caller: a static that threw
    // during its initialisation is initialised anew.
    static const OdbcApi api = Load();
    return api;
}

void LoadDriverManager()
{
    // The table itself isn't needed here; the call is made for the load and the exception it may
    // throw.
    Odbc();
}
