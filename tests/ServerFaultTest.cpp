// Faults of the shared catalogue on a database server: the login, the
// SELECT-only user, the catalogue database, and a connection that the server
// ends. Run on both servers of scripts/test-servers.
#include "app/BuildQuery.h"
#include "app/RunQuery.h"
#include "data/Settings.h"
#include "platform/db/AdoConnection.h"
#include "platform/db/AdoQuery.h"
#include "platform/system/Exceptions.h"
#include "platform/system/IniFile.h"
#include "support/Backstop.h"
#include "support/OdbcSandbox.h"
#include "support/OwnTestServer.h"
#include "support/ServerDatabase.h"
#include "support/TempDir.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {

const auto BothServers = testing::Values(Backend::MariaDB, Backend::PostgreSQL);
const auto ServerName = [](const testing::TestParamInfo<Backend>& info) { return std::string(BackendName(info.param)); };

std::string ConnectionTextFor(const std::string& dataSource, const std::string& catalogue)
{
    return "Provider=MSDASQL.1;Persist Security Info=True;User ID=qorvan;Data Source=" + dataSource +
           ";Initial Catalog=" + catalogue;
}

class ServerFaults : public testing::TestWithParam<Backend> {
protected:
    ServerFaults() { query_.SetConnection(&connection_); }

    void SetUp() override
    {
        SKIP_WITHOUT_TEST_SERVERS();
        server_ = TestServer::Shared(GetParam());
    }

    // The default search; returns the number of rows.
    int Search()
    {
        TSearchCriteria criteria;
        criteria.Limit200 = false;
        RunQuery(query_, BuildQuery(criteria));
        return query_.RecordCount();
    }

    // The search's error, which must be the driver's own text and must not
    // hold a password.
    EOdbcError FailedSearch()
    {
        try {
            Search();
        } catch (const EOdbcError& error) {
            EXPECT_EQ(std::string(error.what()).find(server_.password), std::string::npos) << error.what();
            EXPECT_FALSE(query_.Active());
            return error;
        }
        ADD_FAILURE() << "the search succeeded";
        return EOdbcError("", "");
    }

    TestServer server_;
    OdbcSandbox odbc_;
    TADOConnection connection_{"ADOConnection1"};
    TADOQuery query_{"ADOQuery1"};
};

// The password comes from the data source's own entry or from the
// environment variable, which wins where both are set; the program has no
// other place for it. A variable set but empty counts as unset with every
// driver. A refused login leaves everything closed and shows the
// driver's text, never the password.
TEST_P(ServerFaults, PasswordComesFromTheDataSourceOrTheEnvironment)
{
    enum class Variable { Unset, Empty, Right, Wrong };
    struct Case {
        bool dataSourceHasPassword;
        Variable variable;
        const char* mariaDbError;    // nullptr: the login succeeds
        const char* postgreSqlError;
    };
    const Case cases[] = {
        {true, Variable::Unset, nullptr, nullptr},
        {true, Variable::Empty, nullptr, nullptr},
        {false, Variable::Right, nullptr, nullptr},
        {false, Variable::Unset, "Access denied for user 'qorvan'", "no password supplied"},
        {false, Variable::Wrong, "Access denied for user 'qorvan'", "password authentication failed for user \"qorvan\""},
        {true, Variable::Wrong, "Access denied for user 'qorvan'", "password authentication failed for user \"qorvan\""},
    };
    const std::string wrongPassword = "not-" + server_.password;
    TempDir programFolder;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        // A data source of its own for each case: the driver manager
        // remembers what it read of a data source for a while.
        const std::string dataSource = server_.DataSourceName(std::to_string(i));
        odbc_.AddDsn(dataSource, server_.DsnSettings("qorvan", c.dataSourceHasPassword));
        const std::string config = programFolder.File(std::string(ConfigFileName));
        WriteFile(config, "[Connection]\nData Source=" + dataSource + "\nUser ID=qorvan\nInitial Catalog=qorvan\n");
        if (c.variable == Variable::Unset)
            unsetenv(PasswordVariable);
        else
            setenv(PasswordVariable, c.variable == Variable::Empty ? "" : c.variable == Variable::Right ? server_.password.c_str() : wrongPassword.c_str(), 1);
        connection_.ConnectionString = ConnectionText(ReadConnectionSettings(TIniFile(config), std::getenv(PasswordVariable)));
        unsetenv(PasswordVariable);

        const char* expectedError = GetParam() == Backend::MariaDB ? c.mariaDbError : c.postgreSqlError;
        if (!expectedError) {
            EXPECT_EQ(Search(), 69);
        } else {
            const EOdbcError error = FailedSearch();
            EXPECT_NE(std::string(error.what()).find(expectedError), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find(wrongPassword), std::string::npos) << error.what();
            EXPECT_FALSE(connection_.Connected());
        }
        query_.Close();
        connection_.Close();
    }
}

// The program only reads, and the server holds it to that: its user may
// read the catalogue and nothing more. The refusals come from the grants
// (permission errors), not from the connection's read-only mode, which the
// drivers ignore. Each write would leave the catalogue as it is even where it
// were allowed, so that a wrong grant shows here without spoiling the other
// tests.
TEST_P(ServerFaults, ProgramUserCannotWrite)
{
    odbc_.AddDsn(server_.DataSourceName(), server_.DsnSettings("qorvan", true));
    connection_.ConnectionString = ConnectionTextFor(server_.DataSourceName(), "qorvan");
    const char* writes[] = {
        "INSERT INTO hazardous_chemicals_msds (cas, html_file) SELECT cas, html_file FROM hazardous_chemicals_msds WHERE 1 = 0",
        "UPDATE hazardous_chemicals SET name1 = name1 WHERE id = -1",
        "DELETE FROM hazardous_chemicals WHERE id = -1",
        "CREATE TABLE qorvan_probe (x INTEGER)",
    };
    for (const char* write : writes) {
        query_.Close();
        query_.SQL = {write};
        query_.Parameters.clear();
        try {
            query_.Open();
            ADD_FAILURE() << "allowed: " << write;
        } catch (const EOdbcError& error) {
            if (GetParam() == Backend::MariaDB) {
                EXPECT_EQ(error.NativeError(), 1142) << write << ": " << error.what(); // command denied
            } else {
                EXPECT_EQ(error.SqlState(), "42501") << write << ": " << error.what(); // insufficient privilege
            }
        }
        EXPECT_TRUE(connection_.Connected()) << "a refused write is no lost connection";
    }
    EXPECT_EQ(Search(), 69);
    EXPECT_EQ(server_.AdminSql("qorvan", "SELECT count(*) FROM hazardous_chemicals_msds"), "14");
}

// "Initial Catalog" names the database that holds the catalogue. MariaDB's
// driver changes to it on the open connection. The PostgreSQL driver can't:
// it stays in the data source's database, and the open says so rather than
// searching another database.
struct CatalogueCase {
    const char* name;
    Backend backend;
    const char* dataSourceDatabase; // "" none, "*" an empty catalogue of its own
    const char* initialCatalog;
    const char* error;              // nullptr: the search finds the sample
};

std::ostream& operator<<(std::ostream& out, const CatalogueCase& c)
{
    return out << c.name;
}

class InitialCatalog : public testing::TestWithParam<CatalogueCase> {};

TEST_P(InitialCatalog, SelectsTheCatalogueDatabaseOrSaysWhyNot)
{
    SKIP_WITHOUT_TEST_SERVERS();
    const CatalogueCase& c = GetParam();
    const TestServer server = TestServer::Shared(c.backend);
    std::optional<ServerDatabase> emptyCatalogue;
    std::string database = c.dataSourceDatabase;
    if (database == "*") {
        emptyCatalogue.emplace(server, "");
        database = emptyCatalogue->Name();
    }
    OdbcSandbox odbc;
    odbc.AddDsn(server.DataSourceName(), server.DsnSettings(database, true));
    TADOConnection connection("ADOConnection1");
    connection.ConnectionString = ConnectionTextFor(server.DataSourceName(), c.initialCatalog);
    TADOQuery query("ADOQuery1");
    query.SetConnection(&connection);
    try {
        RunQuery(query, BuildQuery(TSearchCriteria{}));
        EXPECT_FALSE(c.error) << "opened";
        EXPECT_EQ(query.RecordCount(), 69);
    } catch (const EOdbcError& error) {
        ASSERT_TRUE(c.error) << error.what();
        std::string expected = c.error;
        if (const auto star = expected.find('*'); star != std::string::npos)
            expected.replace(star, 1, database);
        EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        EXPECT_FALSE(connection.Connected());
        EXPECT_FALSE(query.Active());
    }
}

INSTANTIATE_TEST_SUITE_P(On, InitialCatalog, testing::Values(
    CatalogueCase{"MariaDB_DataSourceWithoutDatabase", Backend::MariaDB, "", "qorvan", nullptr},
    CatalogueCase{"MariaDB_DataSourceOnAnotherDatabase", Backend::MariaDB, "*", "qorvan", nullptr},
    CatalogueCase{"MariaDB_NoSuchCatalogue", Backend::MariaDB, "qorvan", "nowhere", "to database 'nowhere'"},
    CatalogueCase{"PostgreSQL_DataSourceOnTheCatalogue", Backend::PostgreSQL, "qorvan", "qorvan", nullptr},
    CatalogueCase{"PostgreSQL_DataSourceOnAnotherDatabase", Backend::PostgreSQL, "*", "qorvan",
                  "stays in database \"*\": its driver can't change to the catalogue database \"qorvan\""},
    CatalogueCase{"PostgreSQL_NoSuchCatalogue", Backend::PostgreSQL, "qorvan", "nowhere",
                  "stays in database \"qorvan\": its driver can't change to the catalogue database \"nowhere\""}),
    [](const testing::TestParamInfo<CatalogueCase>& info) { return std::string(info.param.name); });

// A search that fails because the server ended the session fails with the
// driver's text, is not tried again, and leaves the connection closed: the
// next search connects anew. Here the server ends an idle session after a
// second, as servers do after their idle timeout (hours, by default).
TEST_P(ServerFaults, SessionEndedByTheServerIsOpenedAgainByTheNextSearch)
{
    const std::string shortIdleTimeout = GetParam() == Backend::MariaDB
                                             ? "INITSTMT=SET SESSION wait_timeout=1\n"
                                             : "ConnSettings=SET idle_session_timeout=1000\n";
    odbc_.AddDsn(server_.DataSourceName(), server_.DsnSettings("qorvan", true, shortIdleTimeout));
    connection_.ConnectionString = ConnectionTextFor(server_.DataSourceName(), "qorvan");
    EXPECT_EQ(Search(), 69);

    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const EOdbcError error = FailedSearch();
    // PostgreSQL's driver sets the command timeout on the session before the
    // statement, so that its text is the one of that first refused step.
    const char* expected = GetParam() == Backend::MariaDB ? "Connection reset by peer" : "The connection is down";
    EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    EXPECT_FALSE(connection_.Connected()) << error.SqlState() << " " << error.NativeError() << " " << error.what();

    EXPECT_EQ(Search(), 69);
    EXPECT_TRUE(connection_.Connected());
}

// The server stopped while the program holds an open connection: the next
// search fails with the driver's text, so does every search while the server
// is down, and the first search after the server is back finds the
// catalogue again. A server of the test's own: the shared ones serve the
// other tests meanwhile.
TEST_P(ServerFaults, ServerRestartBetweenSearches)
{
    OwnTestServer own(GetParam(), std::string("restart-") + BackendName(GetParam()) + "-" + std::to_string(getpid()));
    server_ = own.Server();
    odbc_.AddDsn(server_.DataSourceName(), server_.DsnSettings("qorvan", true));
    connection_.ConnectionString = ConnectionTextFor(server_.DataSourceName(), "qorvan");
    EXPECT_EQ(Search(), 69);

    own.Stop();
    const EOdbcError lost = FailedSearch();
    const char* expectedLost =
        GetParam() == Backend::MariaDB ? "Lost connection to server during query" : "The connection is down";
    EXPECT_NE(std::string(lost.what()).find(expectedLost), std::string::npos) << lost.what();
    EXPECT_FALSE(connection_.Connected()) << lost.SqlState() << " " << lost.NativeError() << " " << lost.what();

    const EOdbcError down = FailedSearch();
    const char* expectedDown = GetParam() == Backend::MariaDB ? "Can't connect to server on '127.0.0.1'"
                                                              : "Connection refused";
    EXPECT_NE(std::string(down.what()).find(expectedDown), std::string::npos) << down.what();
    EXPECT_FALSE(connection_.Connected());

    own.Start();
    EXPECT_EQ(Search(), 69);
}

// MariaDB's driver ignores the ODBC timeouts while it waits for the server:
// its data source names its own, as the README says (here shortened).
const char* const MariaDbTimeouts = "CONN_TIMEOUT=2\nREAD_TIMEOUT=2\nWRITE_TIMEOUT=2\n";

// A server that stops answering (a hung server, a link gone dead without a
// word): the first search's connect gives up after the connection timeout
// with the driver's text and leaves everything closed, and once the server
// answers again the next search works. With MariaDB also a search on an open
// connection gives up, after the command timeout, and closes the connection
// as for a lost link; PostgreSQL's driver has no timeout for a read that the
// server never answers (see the README).
TEST_P(ServerFaults, HungServerFailsTheSearchAfterTheTimeouts)
{
    OwnTestServer own(GetParam(), std::string("hung-") + BackendName(GetParam()) + "-" + std::to_string(getpid()));
    server_ = own.Server();
    odbc_.AddDsn(server_.DataSourceName(),
                 server_.DsnSettings("qorvan", true, GetParam() == Backend::MariaDB ? MariaDbTimeouts : ""));
    connection_.ConnectionString = ConnectionTextFor(server_.DataSourceName(), "qorvan");
    connection_.ConnectionTimeout = 2;
    connection_.CommandTimeout = 2;

    own.Freeze();
    {
        Backstop thaw(std::chrono::seconds(60), [&] { own.Thaw(); });
        const EOdbcError error = FailedSearch();
        const char* expected = GetParam() == Backend::MariaDB ? "reading initial communication packet" : "timeout expired";
        EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        EXPECT_FALSE(connection_.Connected());
    }
    EXPECT_EQ(Search(), 69);
    if (GetParam() != Backend::MariaDB)
        return;

    own.Freeze();
    {
        Backstop thaw(std::chrono::seconds(60), [&] { own.Thaw(); });
        const EOdbcError error = FailedSearch();
        EXPECT_NE(std::string(error.what()).find("Lost connection to server during query"), std::string::npos)
            << error.what();
        EXPECT_FALSE(connection_.Connected());
    }
    EXPECT_EQ(Search(), 69);
}

INSTANTIATE_TEST_SUITE_P(On, ServerFaults, BothServers, ServerName);

} // namespace
