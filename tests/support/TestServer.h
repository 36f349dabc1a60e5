#pragma once

#include "Backend.h"

#include <string>

// A database server of scripts/test-servers, as the QORVAN_TEST_* variables
// that the script exports describe it: listening on 127.0.0.1, holding the
// catalogue in database "qorvan", with a SELECT-only user for the program and
// an administrator for the tests.
struct TestServer {
    Backend backend = Backend::MariaDB;
    std::string port;
    std::string user, password; // the program's user
    std::string adminUser, adminPassword;

    // The server of that kind started for this run. Throws
    // std::runtime_error, naming the script, where its variables are not set.
    static TestServer Shared(Backend backend);

    // A data source name for this kind of server: the driver manager ties a
    // name to one driver for a while, so each kind has names of its own.
    std::string DataSourceName(const std::string& suffix = {}) const;

    // The lines of an odbc.ini section for this server: driver, address and
    // port, the database where one is named, the program user's password
    // where asked for, then the extra lines.
    std::string DsnSettings(const std::string& database, bool withPassword,
                            const std::string& extraLines = {}) const;

    // Runs SQL as the administrator on the database (none: the server
    // itself) with the server's own client program. Returns what it prints,
    // a line a row with a tab between columns; throws std::runtime_error with
    // that text where it fails.
    std::string AdminSql(const std::string& database, const std::string& sql) const;
};

// Where the tests learn how to start the servers: the message of a server
// test run without them.
extern const char* const TestServersHint;

// Whether scripts/test-servers started the servers for this run. Without
// them the server cases are skipped, with the hint as the reason; under the
// script a server that can't be reached fails its tests.
bool TestServersStarted();

// For a test body or SetUp (GoogleTest): skips the test where the run has no
// test servers.
#define SKIP_WITHOUT_TEST_SERVERS()                                                                              \
    do {                                                                                                         \
        if (!TestServersStarted())                                                                               \
            GTEST_SKIP() << TestServersHint;                                                                     \
    } while (false)
