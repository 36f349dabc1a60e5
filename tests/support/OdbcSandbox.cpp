#include "OdbcSandbox.h"

#include <odbcinst.h>

#include <cstdlib>

namespace {

const char* const DriverSection =
    "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n\n"
    "[MariaDB Unicode]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so\n\n"
    "[PostgreSQL Unicode]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\n";

void Remember(const char* name, std::string& saved, bool& had)
{
    const char* value = std::getenv(name);
    had = value != nullptr;
    if (had)
        saved = value;
}

void Restore(const char* name, const std::string& saved, bool had)
{
    if (had)
        setenv(name, saved.c_str(), 1);
    else
        unsetenv(name);
}

// The driver manager reads ODBCSYSINI once per process: the drivers are
// defined in one folder that stays for the whole run.
const std::string& DriverFolder()
{
    static const TempDir folder;
    static const bool written = (WriteFile(folder.File("odbcinst.ini"), DriverSection),
                                 WriteFile(folder.File("odbc.ini"), ""), true);
    (void)written;
    return folder.Path();
}

} // namespace

OdbcSandbox::OdbcSandbox()
{
    Remember("ODBCSYSINI", savedSysIni_, hadSysIni_);
    Remember("ODBCINI", savedIni_, hadIni_);
    WriteIni();
    setenv("ODBCSYSINI", DriverFolder().c_str(), 1);
    setenv("ODBCINI", dir_.File("odbc.ini").c_str(), 1);
}

OdbcSandbox::~OdbcSandbox()
{
    Restore("ODBCSYSINI", savedSysIni_, hadSysIni_);
    Restore("ODBCINI", savedIni_, hadIni_);
}

void OdbcSandbox::AddSqliteDsn(const std::string& name, const std::string& databasePath)
{
    AddDsn(name, "Driver=SQLite3\nDatabase=" + databasePath + "\nNoCreat=1\nStepAPI=1\n");
}

void OdbcSandbox::AddDsn(const std::string& name, const std::string& settings)
{
    dataSources_ += "[" + name + "]\n" + settings + "\n";
    WriteIni();
}

// The drivers remember every value they looked up in the ini files, found or
// not, for about 20 seconds within the process; a write through the installer
// library makes them forget. A scratch file of the sandbox takes that write,
// so that each data source is read as it is now.
void OdbcSandbox::WriteIni() const
{
    WriteFile(dir_.File("odbc.ini"), dataSources_);
    SQLWritePrivateProfileString("Sandbox", "Written", "1", dir_.File("scratch.ini").c_str());
}
