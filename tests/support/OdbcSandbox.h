#pragma once

#include "TempDir.h"

#include <string>

// Private ODBC configuration for a test: its own odbc.ini in a temporary
// folder, named by ODBCINI while the sandbox lives (the drivers' odbcinst.ini
// in one folder for the process, named by ODBCSYSINI), so that no test reads
// or touches the machine's or the user's data sources. The drivers read each sandbox, and each data source added, afresh.
// The driver manager itself remembers which driver a data source name named
// for about 20 seconds within the process: a data source name serves one
// driver in a test program.
class OdbcSandbox {
public:
    OdbcSandbox();
    ~OdbcSandbox();

    // An SQLite data source on the file at path (which must exist).
    void AddSqliteDsn(const std::string& name, const std::string& databasePath);
    // Any data source: the lines of its section, e.g. "Driver=...\nServer=...".
    void AddDsn(const std::string& name, const std::string& settings);

    const TempDir& Dir() const { return dir_; }

private:
    void WriteIni() const;

    TempDir dir_;
    std::string dataSources_;
    std::string savedSysIni_, savedIni_;
    bool hadSysIni_ = false, hadIni_ = false;
};
