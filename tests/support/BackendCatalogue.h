#pragma once

#include "Backend.h"
#include "CatalogueDsn.h"
#include "OdbcSandbox.h"
#include "ServerDatabase.h"
#include "TestServer.h"

#include <memory>
#include <optional>
#include <string>

// A private data source "qorvan" on a catalogue of the given kind, for tests
// that run the same searches on every backend: an SQLite file made for the
// test, or a database on a server of scripts/test-servers. On a server the
// sample lives in the run's shared database "qorvan", which the program's
// user can only read; other rows get a database of their own. The data
// source names the database and holds the program user's password, as an
// office's odbc.ini entry would.
class BackendCatalogue {
public:
    // rowsSql: INSERT statements; none for the sample (catalogue/sample.sql).
    // A server catalogue where the run has no test servers holds nothing and
    // is not Available(): its tests skip.
    explicit BackendCatalogue(Backend backend, const std::optional<std::string>& rowsSql = std::nullopt);
    bool Available() const { return sqlite_ || server_; }

    Backend Kind() const { return backend_; }
    // The connection text of the default settings, naming this catalogue's
    // database as its Initial Catalog.
    std::string ConnectionText() const;
    // The number of rows of a table, counted by the catalogue's owner, not
    // through the program's connection.
    std::string RowCount(const std::string& table) const;
    // The SQLite file (SQLite only).
    const std::string& SqlitePath() const { return sqlite_->DatabasePath(); }
    // The server (servers only).
    const TestServer& Server() const { return *server_; }
    OdbcSandbox& Odbc() { return sqlite_ ? sqlite_->Odbc() : *serverOdbc_; }

private:
    Backend backend_;
    std::unique_ptr<CatalogueDsn> sqlite_;
    std::optional<TestServer> server_;
    std::unique_ptr<ServerDatabase> ownDatabase_;
    std::string database_;
    std::unique_ptr<OdbcSandbox> serverOdbc_;
};
