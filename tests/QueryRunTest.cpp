#include "app/BuildQuery.h"
#include "app/RunQuery.h"
#include "platform/db/AdoConnection.h"
#include "platform/db/AdoQuery.h"
#include "platform/db/ConnectionString.h"
#include "platform/system/Exceptions.h"
#include "support/BackendCatalogue.h"
#include "support/Backstop.h"
#include "support/SqliteCatalogue.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

using Row = std::vector<std::string>;

// Searches through the program's query layer on a catalogue of one backend
// (see support/BackendCatalogue.h): the sample, or the given rows.
class QueryRunFixture : public testing::Test {
protected:
    explicit QueryRunFixture(Backend backend, const std::optional<std::string>& rows = std::nullopt)
        : catalogue_(backend, rows)
    {
        if (catalogue_.Available())
            connection_.ConnectionString = catalogue_.ConnectionText();
        query_.SetConnection(&connection_);
    }

    void SetUp() override
    {
        if (!catalogue_.Available())
            SKIP_WITHOUT_TEST_SERVERS();
    }

    void Search(const std::function<void(TSearchCriteria&)>& set = [](auto&) {})
    {
        TSearchCriteria criteria;
        set(criteria);
        RunQuery(query_, BuildQuery(criteria));
    }

    std::vector<std::string> Column(const std::string& name)
    {
        std::vector<std::string> values;
        const int column = query_.FieldIndex(name);
        for (int row = 0; row < query_.RecordCount(); ++row)
            values.emplace_back(query_.Rows().IsNull(row, column) ? "NULL" : query_.Rows().Value(row, column));
        return values;
    }

    // Every row of the open query, NULL written as "NULL".
    std::vector<Row> AllRows()
    {
        std::vector<Row> rows;
        for (int row = 0; row < query_.RecordCount(); ++row) {
            Row& cells = rows.emplace_back();
            for (int column = 0; column < query_.Rows().ColumnCount(); ++column)
                cells.emplace_back(query_.Rows().IsNull(row, column) ? "NULL" : query_.Rows().Value(row, column));
        }
        return rows;
    }

    BackendCatalogue catalogue_;
    TADOConnection connection_{"ADOConnection1"};
    TADOQuery query_{"ADOQuery1"};
};

// The same searches on the SQLite file and on both database servers.
class QueryRun : public QueryRunFixture, public testing::WithParamInterface<Backend> {
protected:
    QueryRun() : QueryRunFixture(GetParam()) {}
};

// What only the embedded SQLite data source shows: its file, its driver.
class SqliteQueryRun : public QueryRunFixture {
protected:
    SqliteQueryRun() : QueryRunFixture(Backend::SQLite) {}
};

// Every row of a statement, read from an SQLite file with SQLite's own C API.
std::vector<Row> SqliteRows(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::vector<Row> rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            Row& cells = rows.emplace_back();
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                cells.emplace_back(text ? text : "NULL");
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

TEST_P(QueryRun, DefaultSearchGivesEveryRowInIdOrder)
{
    Search();
    ASSERT_TRUE(query_.Active());
    EXPECT_EQ(query_.RecordCount(), 69); // 68 chemicals, benzene twice for its two pages
    EXPECT_EQ(query_.Rows().ColumnCount(), 13);
    const auto ids = Column("id");
    for (std::size_t i = 1; i < ids.size(); ++i)
        EXPECT_LE(std::stoi(ids[i - 1]), std::stoi(ids[i]));
    EXPECT_EQ(query_.RecNo(), 0);
}

TEST_P(QueryRun, ColumnsAreFoundWithoutRegardToCase)
{
    Search();
    // PostgreSQL folds the names of the statement to lower case.
    EXPECT_EQ(query_.Rows().ColumnNames()[5], GetParam() == Backend::PostgreSQL ? "cas" : "CAS");
    EXPECT_EQ(query_.FieldByName("cas").AsString(), "7664-41-7");
    EXPECT_EQ(query_.FieldByName("CAS").AsString(), "7664-41-7");
    EXPECT_EQ(query_.FieldByName("HTML_FILE").AsString(), "ammonia");
    EXPECT_EQ(query_.FieldByName("Name1").AsString(), "氨");
}

TEST_P(QueryRun, ChineseTextIsBoundAndReturned)
{
    Search([](auto& c) { c.Name1 = "苯"; c.ExactMatch = true; });
    EXPECT_EQ(Column("name1"), (std::vector<std::string>{"苯", "苯"}));
    // Once for each of its two pages; the statement orders by id alone, so
    // the servers may give the two rows either way round.
    auto pages = Column("html_file");
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (std::vector<std::string>{"benzene", "benzene-handling"}));

    Search([](auto& c) { c.Name2 = "醋酸"; });
    EXPECT_EQ(Column("name1"), (std::vector<std::string>{"乙酸[含量＞80%]", "乙酸溶液[10%＜含量≤80%]", "乙酸酐", "乙酸乙酯"}));

    Search([](auto& c) { c.DangTypesIndex = 1; c.DangTypesText = "爆炸物"; });
    EXPECT_EQ(Column("index_id"), (std::vector<std::string>{"1872", "1883", "2286"}));
}

TEST_P(QueryRun, SerialNumberIsBoundAsAnInteger)
{
    Search([](auto& c) { c.IndexNo = "60"; });
    EXPECT_EQ(Column("name1"), (std::vector<std::string>{"苯酚", "苯酚溶液"}));
    EXPECT_EQ(Column("html_file"), (std::vector<std::string>{"phenol", "phenol"}));
}

TEST_P(QueryRun, RowsWithoutAPageHaveNullPageName)
{
    Search([](auto& c) { c.CasNo = "7778-74-7"; });
    ASSERT_EQ(query_.RecordCount(), 1);
    EXPECT_TRUE(query_.FieldByName("html_file").IsNull());
    EXPECT_FALSE(query_.FieldByName("CAS").IsNull());
}

TEST_P(QueryRun, PrecursorListsAndBatches)
{
    Search([](auto& c) { c.QtIndex = 3; });
    EXPECT_EQ(Column("name1"), (std::vector<std::string>{"1-苯基-2-丙酮", "邻氨基苯甲酸", "麻黄素"}));
    Search([](auto& c) { c.PiciIndex = 3; });
    EXPECT_EQ(query_.RecordCount(), 4);
    Search([](auto& c) { c.QtIndex = 7; });
    EXPECT_EQ(query_.RecordCount(), 11);
}

TEST_P(QueryRun, NoMatchOpensAnEmptyResult)
{
    Search([](auto& c) { c.Name1 = "不存在的化学品"; });
    EXPECT_TRUE(query_.Active());
    EXPECT_EQ(query_.RecordCount(), 0);
    EXPECT_EQ(query_.RecNo(), -1);
    EXPECT_TRUE(query_.FieldByName("html_file").IsNull());
}

TEST_P(QueryRun, ClosedQueryHasNoFields)
{
    try {
        query_.FieldByName("html_file");
        FAIL();
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "ADOQuery1: Field 'html_file' not found");
    }
    Search();
    query_.Close();
    EXPECT_THROW(query_.FieldByName("html_file"), EDatabaseError);
    EXPECT_EQ(query_.RecordCount(), 0);
}

TEST_P(QueryRun, QueryOpensAClosedConnectionWhichThenStaysOpen)
{
    EXPECT_FALSE(connection_.Connected());
    Search();
    EXPECT_TRUE(connection_.Connected());
    query_.Close();
    EXPECT_TRUE(connection_.Connected());
    connection_.Open(); // opening an open connection does nothing
    EXPECT_TRUE(connection_.Connected());
    Search();
    EXPECT_EQ(query_.RecordCount(), 69);
}

TEST_P(QueryRun, RejectedStatementLeavesTheQueryClosedWithTheDriversText)
{
    Search();
    query_.Close();
    query_.SQL = {"SELECT nope FROM hazardous_chemicals"};
    query_.Parameters.clear();
    try {
        query_.Open();
        FAIL();
    } catch (const EOdbcError& error) {
        const char* expected[] = {"no such column: nope", "Unknown column 'nope'", "column \"nope\" does not exist"};
        EXPECT_NE(std::string(error.what()).find(expected[int(GetParam())]), std::string::npos) << error.what();
    }
    EXPECT_FALSE(query_.Active());
    EXPECT_TRUE(connection_.Connected());
    Search();
    EXPECT_TRUE(query_.Active());
}

TEST_F(SqliteQueryRun, MissingDataSourceFailsWithTheDriverManagersText)
{
    connection_.ConnectionString =
        "Provider=MSDASQL.1;Persist Security Info=True;User ID=qorvan;Data Source=elsewhere;Initial Catalog=qorvan";
    try {
        Search();
        FAIL();
    } catch (const EOdbcError& error) {
        EXPECT_STREQ(error.what(), "[unixODBC][Driver Manager]Data source name not found and no default driver specified");
        EXPECT_EQ(error.SqlState(), "IM002");
    }
    EXPECT_FALSE(connection_.Connected());
    EXPECT_FALSE(query_.Active());
}

// The SQLite data source refuses to connect while its file is missing; once
// the file is there, the next search connects.
TEST_F(SqliteQueryRun, FailedConnectIsTriedAgainByTheNextSearch)
{
    const std::string moved = catalogue_.SqlitePath() + ".away";
    std::filesystem::rename(catalogue_.SqlitePath(), moved);
    EXPECT_THROW(Search(), EOdbcError);
    EXPECT_FALSE(connection_.Connected());
    EXPECT_FALSE(query_.Active());
    EXPECT_FALSE(std::filesystem::exists(catalogue_.SqlitePath())) << "a failed connect must not create a file";

    std::filesystem::rename(moved, catalogue_.SqlitePath());
    Search();
    EXPECT_EQ(query_.RecordCount(), 69);
}

// A writer holds the catalogue file locked: the search gives up after the
// command timeout with the driver's text, and works again once the lock is
// gone.
TEST_F(SqliteQueryRun, LockedCatalogueFailsAfterTheCommandTimeout)
{
    connection_.CommandTimeout = 1;
    Search();
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(catalogue_.SqlitePath().c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Backstop unlock(std::chrono::seconds(60), [writer] { sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr); });
        try {
            Search();
            ADD_FAILURE() << "the search waited for the lock";
        } catch (const EOdbcError& error) {
            EXPECT_NE(std::string(error.what()).find("database is locked"), std::string::npos) << error.what();
        }
        EXPECT_FALSE(query_.Active());
    }
    sqlite3_close(writer);
    Search();
    EXPECT_EQ(query_.RecordCount(), 69);
}

TEST_F(SqliteQueryRun, OnlyTheOdbcProviderIsKnown)
{
    connection_.ConnectionString = "Provider=SQLOLEDB;Data Source=qorvan";
    EXPECT_THROW(connection_.Open(), Exception);
    EXPECT_FALSE(connection_.Connected());
}

TEST_F(SqliteQueryRun, PasswordNeverAppearsInAnError)
{
    connection_.ConnectionString = "Provider=MSDASQL.1;Password=" + std::string("hunter2\0x", 9) + ";Data Source=qorvan";
    try {
        connection_.Open();
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()).find("hunter2"), std::string::npos);
    }
    connection_.ConnectionString = "Provider=MSDASQL.1;Password=hunter2;Data Source=nowhere";
    try {
        connection_.Open();
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()).find("hunter2"), std::string::npos);
    }
}

// A login value that holds ";Key=value" stays one value, whatever the
// driver's own reading of connection strings (the SQLite driver splits at
// every ";", braces or not): it neither makes nor opens another database.
TEST_F(SqliteQueryRun, LoginValuesCannotSetKeysOfTheDriver)
{
    const std::string elsewhere = catalogue_.Odbc().Dir().File("elsewhere.db");
    connection_.ConnectionString = "Provider=MSDASQL.1;" +
                                   FormatConnectionPart("Password", "x;NoCreat=0;Database=" + elsewhere) + ";" +
                                   FormatConnectionPart("User ID", "u;NoCreat=0;Database=" + elsewhere + ";") +
                                   ";Data Source=qorvan";
    Search();
    EXPECT_EQ(query_.RecordCount(), 69);
    for (const auto& entry : std::filesystem::directory_iterator(catalogue_.Odbc().Dir().Path()))
        EXPECT_EQ(entry.path().filename().string().rfind("elsewhere", 0), std::string::npos) << entry.path();
}

// Hostile texts reach the database only as bound values: the statement does
// what it always does, and the catalogue is untouched. Bytes that are not
// UTF-8 reach only the SQLite file: typed text always is UTF-8, and the
// servers refuse anything else as a text.
TEST_P(QueryRun, HostileCriteriaChangeNothing)
{
    std::vector<std::string> hostile = {"'; DROP TABLE hazardous_chemicals; --", "' OR '1'='1", "%", "_", "\\", "\\'",
                                        std::string(10000, '\'')};
    if (GetParam() == Backend::SQLite)
        hostile.push_back("\xff\xfe\xfd");
    for (const std::string& text : hostile) {
        Search([&](auto& c) { c.Name1 = text; c.ExactMatch = true; });
        EXPECT_EQ(query_.RecordCount(), 0) << text;
        Search([&](auto& c) { c.CasNo = text; });
        EXPECT_EQ(query_.RecordCount(), 0) << text;
        Search([&](auto& c) { c.DangTypesIndex = -1; c.DangTypesText = text; });
    }
    Search([](auto& c) { c.Name1 = "%"; });
    EXPECT_EQ(query_.RecordCount(), 69) << "a typed % keeps its wildcard meaning";
    query_.Close();
    connection_.Close();
    EXPECT_EQ(catalogue_.RowCount("hazardous_chemicals"), "68");
    EXPECT_EQ(catalogue_.RowCount("hazardous_chemicals_msds"), "14");
}

class LargeQueryRun : public QueryRunFixture, public testing::WithParamInterface<Backend> {
protected:
    LargeQueryRun() : QueryRunFixture(GetParam(), GeneratedRows(250)) {}
};

TEST_P(LargeQueryRun, LimitGivesTheFirst200RowsById)
{
    Search();
    ASSERT_EQ(query_.RecordCount(), 200);
    EXPECT_EQ(Column("id").front(), "1");
    EXPECT_EQ(Column("id").back(), "200");
    Search([](auto& c) { c.Limit200 = false; });
    EXPECT_EQ(query_.RecordCount(), 250);
}

class OddValuesQueryRun : public QueryRunFixture {
protected:
    static std::string Rows()
    {
        return "INSERT INTO hazardous_chemicals (id) VALUES (1);\n"
               "INSERT INTO hazardous_chemicals (id, name1, remarks, cas) VALUES (2, 'long', '" +
               std::string(65536, 'x') + "', 'c');\n"
               "INSERT INTO hazardous_chemicals (id, name1, remarks) VALUES (3, CAST(X'E88BAFFF' AS TEXT), '" +
               std::string(3000, 'y') + "苯');\n"
               "INSERT INTO hazardous_chemicals_msds (cas, html_file) VALUES ('c', '');\n";
    }
    OddValuesQueryRun() : QueryRunFixture(Backend::SQLite, Rows()) {}
};

TEST_F(OddValuesQueryRun, NullsLongTextsAndRawBytesArriveUnchanged)
{
    Search();
    ASSERT_EQ(query_.RecordCount(), 3);
    for (const char* column : {"index_id", "name1", "name2", "name_eng", "CAS", "dangtypes", "Iadmin_no",
                               "specialadmin", "remarks", "drugchem", "exploidchem", "html_file"})
        EXPECT_TRUE(query_.FieldByName(column).IsNull()) << column;
    query_.SetRecNo(1);
    EXPECT_EQ(query_.FieldByName("remarks").AsString(), std::string(65536, 'x'));
    EXPECT_FALSE(query_.FieldByName("html_file").IsNull());
    EXPECT_EQ(query_.FieldByName("html_file").AsString(), "");
    query_.SetRecNo(2);
    EXPECT_EQ(query_.FieldByName("remarks").AsString(), std::string(3000, 'y') + "苯");
    EXPECT_EQ(query_.FieldByName("name1").AsString(), "\xE8\x8B\xAF\xFF");
}

// Values that every backend stores as they are: NULL in every column, an
// empty page name, and a hazard-class text of 1,000 Chinese characters,
// longer than the fetch buffer of its column, so that it is read again.
class LongValuesQueryRun : public QueryRunFixture, public testing::WithParamInterface<Backend> {
protected:
    static std::string LongText()
    {
        std::string text;
        for (int i = 0; i < 1000; ++i)
            text += i % 2 ? "苯" : "酚";
        return text;
    }
    static std::string Rows()
    {
        return "INSERT INTO hazardous_chemicals (id) VALUES (1);\n"
               "INSERT INTO hazardous_chemicals (id, name1, dangtypes, cas) VALUES (2, '苯酚', '" + LongText() +
               "', 'c');\n"
               "INSERT INTO hazardous_chemicals_msds (cas, html_file) VALUES ('c', '');\n";
    }
    LongValuesQueryRun() : QueryRunFixture(GetParam(), Rows()) {}
};

TEST_P(LongValuesQueryRun, NullsEmptyTextsAndLongValuesArriveUnchanged)
{
    Search();
    ASSERT_EQ(query_.RecordCount(), 2);
    for (const char* column : {"index_id", "name1", "name2", "name_eng", "CAS", "dangtypes", "Iadmin_no",
                               "specialadmin", "remarks", "drugchem", "exploidchem", "html_file"})
        EXPECT_TRUE(query_.FieldByName(column).IsNull()) << column;
    query_.SetRecNo(1);
    EXPECT_EQ(query_.FieldByName("dangtypes").AsString(), LongText());
    EXPECT_EQ(query_.FieldByName("name1").AsString(), "苯酚");
    EXPECT_FALSE(query_.FieldByName("html_file").IsNull());
    EXPECT_EQ(query_.FieldByName("html_file").AsString(), "");
}

// Every cell of the whole sample, as the program's query layer reads it from
// the backend, equals the cell that SQLite's own C API reads from a file made
// of the same sample (rows compared as a set: the order of a chemical's two
// pages is not fixed).
TEST_P(QueryRun, EveryCellArrivesAsTheCatalogueHoldsIt)
{
    Search([](auto& c) { c.Limit200 = false; });
    TempDir dir;
    MakeSqliteCatalogue(dir.File("reference.db"), CatalogueSampleSql());
    std::vector<Row> expected = SqliteRows(dir.File("reference.db"), CatalogueBaseSQL);
    std::vector<Row> actual = AllRows();
    ASSERT_EQ(expected.size(), 69u);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

const auto AllBackends = testing::Values(Backend::SQLite, Backend::MariaDB, Backend::PostgreSQL);
const auto ParamName = [](const testing::TestParamInfo<Backend>& info) { return std::string(BackendName(info.param)); };
INSTANTIATE_TEST_SUITE_P(On, QueryRun, AllBackends, ParamName);
INSTANTIATE_TEST_SUITE_P(On, LargeQueryRun, AllBackends, ParamName);
INSTANTIATE_TEST_SUITE_P(On, LongValuesQueryRun, AllBackends, ParamName);

} // namespace
