#include "AdoConnection.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/OdbcLibrary.h"
#include "platform/db/OdbcStatement.h"

#include <strings.h>

namespace {

bool IsOdbcProvider(const std::string& provider)
{
    return strcasecmp(provider.c_str(), "MSDASQL") == 0 || strcasecmp(provider.c_str(), "MSDASQL.1") == 0;
}

// One text argument of SQLConnect: a null pointer where the connection text
// leaves the value out, so that the data source's own setting applies. A
// zero byte would silently end the value early: such a value is refused with
// an error that names the setting, never the value (it may be a password).
class LoginArgument {
public:
    LoginArgument(const std::optional<std::string>& value, const char* setting) : value_(value)
    {
        if (value_ && value_->find('\0') != std::string::npos)
            throw EOdbcError(std::string("The connection setting ") + setting +
                                 " holds a zero byte, which can't be passed to the ODBC driver.",
                             "");
    }
    SQLCHAR* Text() const
    {
        return value_ ? reinterpret_cast<SQLCHAR*>(const_cast<char*>(value_->c_str())) : nullptr;
    }
    SQLSMALLINT Length() const { return value_ ? SQL_NTS : 0; }

private:
    const std::optional<std::string>& value_;
};

} // namespace

TADOConnection::TADOConnection(std::string name) : name_(std::move(name))
{
    LoadDriverManager();
}

TADOConnection::~TADOConnection()
{
    Close();
}

void TADOConnection::Open()
{
    if (Connected())
        return;
    const OdbcLogin login = OdbcLoginOf(ConnectionString);
    if (!IsOdbcProvider(login.Provider.value_or(Provider)))
        throw Exception("Provider cannot be found. It may not be properly installed.");
    const LoginArgument dataSource(login.DataSource, "Data Source");
    const LoginArgument user(login.UserID, "User ID");
    const LoginArgument password(login.Password, "Password");

    OdbcHandle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    environment.Check(Odbc().SetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION,
                                        reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
                      "The ODBC driver manager does not support ODBC 3.");
    OdbcHandle connection(SQL_HANDLE_DBC, environment.Get());
    SetTimeouts(connection.Get());
    // SQLConnect takes the data source, user and password as arguments of
    // their own, so no value is ever read as a key (see OdbcLogin). It never
    // prompts, and it returns no connect-out string, in which server drivers
    // would echo the password.
    connection.Check(Odbc().Connect(connection.Get(), dataSource.Text(), dataSource.Length(), user.Text(),
                                    user.Length(), password.Text(), password.Length()),
                     "The ODBC data source could not be connected.");
    environment_ = std::move(environment);
    connection_ = std::move(connection);
    try {
        // The program only reads; drivers that honour this refuse writes too.
        Odbc().SetConnectAttr(connection_.Get(), SQL_ATTR_ACCESS_MODE,
                              reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
        // "Initial Catalog" is selected once connected, never passed as
        // DATABASE= (for an SQLite data source that would replace its file).
        SelectCatalog(login.InitialCatalog);
        ReadDriverAbilities();
        BoundSqliteLockWait();
    } catch (...) {
        Close();
        throw;
    }
}

// Drivers without catalogues leave the choice to the data source (SQLite: its
// file). MariaDB's driver changes database on the open connection. The
// PostgreSQL driver accepts the attribute but stays in the database it
// connected to, so that the search would run on another database: where the
// driver names a database other than the catalogue afterwards, the open fails
// and says where the catalogue's database must be named.
void TADOConnection::SelectCatalog(const std::string& catalog)
{
    if (catalog.empty())
        return;
    char supported[2] = {};
    if (!Succeeded(Odbc().GetInfo(connection_.Get(), SQL_CATALOG_NAME, supported, sizeof supported, nullptr)) ||
        supported[0] != 'Y')
        return;
    connection_.Check(Odbc().SetConnectAttr(connection_.Get(), SQL_ATTR_CURRENT_CATALOG,
                                            const_cast<char*>(catalog.c_str()), SQL_NTS),
                      "The catalogue database could not be selected.");
    const std::string current = CurrentDatabase();
    if (!current.empty() && current != catalog)
        throw EOdbcError("The ODBC data source stays in database \"" + current +
                             "\": its driver can't change to the catalogue database \"" + catalog +
                             "\" (Initial Catalog). Name that database in the data source.",
                         "");
}

std::string TADOConnection::CurrentDatabase() const
{
    char name[256] = {};
    if (!Succeeded(Odbc().GetInfo(connection_.Get(), SQL_DATABASE_NAME, name, sizeof name, nullptr)))
        return std::string();
    return name;
}

void TADOConnection::ReadDriverAbilities()
{
    SQLUINTEGER extensions = 0;
    if (Succeeded(Odbc().GetInfo(connection_.Get(), SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions,
                                 nullptr)))
        canGetBoundData_ = (extensions & SQL_GD_BOUND) && (extensions & SQL_GD_ANY_ORDER);
}

// Drivers that don't support an attribute refuse it; the wait is then theirs
// (see the README). The connection timeout bounds a server's silence in
// drivers that apply it beyond the login.
void TADOConnection::SetTimeouts(SQLHDBC connection) const
{
    Odbc().SetConnectAttr(connection, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(ConnectionTimeout)), 0);
    Odbc().SetConnectAttr(connection, SQL_ATTR_CONNECTION_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(CommandTimeout)), 0);
}

// The SQLite driver ignores the query timeout and waits for a lock as long as
// its data source says (100 s unless set): SQLite's own busy timeout, which
// replaces the driver's wait, holds a command to the command timeout.
void TADOConnection::BoundSqliteLockWait()
{
    char dbms[64] = {};
    if (!Succeeded(Odbc().GetInfo(connection_.Get(), SQL_DBMS_NAME, dbms, sizeof dbms, nullptr)) ||
        std::string(dbms) != "SQLite")
        return;
    ExecuteAndFetch(connection_.Get(), false, 0,
                    "PRAGMA busy_timeout = " + std::to_string(static_cast<long long>(CommandTimeout) * 1000), {});
}

void TADOConnection::Close()
{
    if (connection_)
        Odbc().Disconnect(connection_.Get());
    connection_.Reset();
    environment_.Reset();
    canGetBoundData_ = false;
}
