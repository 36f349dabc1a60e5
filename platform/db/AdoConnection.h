#pragma once

#include "platform/db/OdbcHandle.h"

#include <string>

// The one database connection, an ADO-style connection over ODBC. Its
// connection text names the provider (only the ODBC provider, "MSDASQL", is
// known), the data source, the user, the password and the catalogue; opening
// it never asks anybody to log in.
class TADOConnection {
public:
    explicit TADOConnection(std::string name);
    ~TADOConnection();
    TADOConnection(const TADOConnection&) = delete;
    TADOConnection& operator=(const TADOConnection&) = delete;

    const std::string& Name() const { return name_; }

    // Holds the password where one is set: never show or log it.
    std::string ConnectionString;
    std::string Provider = "MSDASQL.1";
    bool LoginPrompt = false; // kept for the record: no login dialog exists here
    // Seconds that connecting, and each command, may wait for the data source
    // before they fail; 0 waits for ever. The original platform's defaults.
    // An SQLite file's lock wait takes the command timeout of the open.
    int ConnectionTimeout = 15;
    int CommandTimeout = 30;

    // Connects with the connection text, or throws EOdbcError with the
    // driver's text and stays closed. Opening an open connection does nothing.
    void Open();
    void Close();
    bool Connected() const { return static_cast<bool>(connection_); }

    SQLHDBC Handle() const { return connection_.Get(); }
    // Whether the driver can read a bound column again with SQLGetData.
    bool CanGetBoundData() const { return canGetBoundData_; }

private:
    void SelectCatalog(const std::string& catalog);
    std::string CurrentDatabase() const;
    void ReadDriverAbilities();
    void SetTimeouts(SQLHDBC connection) const;
    void BoundSqliteLockWait();

    std::string name_;
    OdbcHandle environment_;
    OdbcHandle connection_;
    bool canGetBoundData_ = false;
};
