// Measures the search core on SQLite catalogues made for the run, each behind
// a private ODBC data source (driver SQLite3, StepAPI=1), never the user's:
// the embedded sample, a generated catalogue of 100,000 chemicals and, where
// the real catalogue's CSV is on the machine, that one: the file named by
// --real-csv=PATH, else by QORVAN_REAL_CATALOGUE_CSV, else
// ../shared/data/real-catalogue/catalogue.csv beside the source tree.
//
// For each catalogue and statement two figures are taken in the same run:
//   odbc/...     BuildQuery + RunQuery on a TADOQuery over an open
//                TADOConnection: the program's own path, every row fetched
//                into the query's RowSet.
//   sqlite_c/... the same statement text and bound value through the SQLite C
//                API on its own read-only connection to the same file:
//                prepare, bind, step through every row, each column read as
//                text (sqlite3_column_text and _bytes, NULL told by
//                sqlite3_column_type) and appended to a RowSet, finalize.
// Both sides keep their connection open between runs and free the previous
// result, so they differ only in the way the rows travel. The repetitions of
// all benchmarks run in random order; at the end a table gives the best of the
// repetitions of each side and the ratio odbc / sqlite_c.
//
// Where a MariaDB server is given, one more figure runs the name search the
// same way on it: odbc/mariadb_sample/name_like, on the sample in its database
// "qorvan", as user "qorvan". The server is named by the variables of
// scripts/test-servers, which also starts such a server for the run:
//   scripts/test-servers build/bench/search_core_bench --benchmark_filter=sample
// For a server of your own set QORVAN_TEST_MARIADB_PORT (on 127.0.0.1) and
// QORVAN_TEST_DB_PASSWORD.
#include "app/BuildQuery.h"
#include "app/RunQuery.h"
#include "platform/db/AdoConnection.h"
#include "platform/db/AdoQuery.h"
#include "platform/db/RowSet.h"
#include "support/CsvCatalogue.h"
#include "support/GeneratedCatalogue.h"
#include "support/OdbcSandbox.h"
#include "support/SqliteCatalogue.h"
#include "support/TestServer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <thread>

namespace {

constexpr int GeneratedChemicals = 100000;
constexpr int Repetitions = 10;
constexpr double TargetRatio = 1.5;
const char* const RealCsvOption = "--real-csv=";
const char* const RealCsvVariable = "QORVAN_REAL_CATALOGUE_CSV";
const char* const DefaultRealCsv = QORVAN_SOURCE_DIR "/../shared/data/real-catalogue/catalogue.csv";

struct Catalogue {
    std::string name; // also its data source's name
    std::string path;
    bool target;      // whether the ratio target applies
};

struct Search {
    std::string name;
    TSearchCriteria criteria;
};

std::vector<Search> Searches()
{
    TSearchCriteria everything;
    everything.Limit200 = false;
    TSearchCriteria byName = everything;
    byName.Name1 = "苯";
    return {{"name_like", byName}, {"all_rows", everything}};
}

// The catalogue files and the data sources naming them, for the whole run.
class Catalogues {
public:
    explicit Catalogues(const std::string& realCsv)
    {
        Add("sample", false, [](const std::string& path) { MakeSqliteCatalogue(path, CatalogueSampleSql()); });
        Add("generated_100k", true, [](const std::string& path) { MakeGeneratedCatalogue(path, GeneratedChemicals); });
        if (std::filesystem::exists(realCsv))
            Add("real_csv", false, [&realCsv](const std::string& path) { MakeCatalogueFromCsv(path, realCsv); });
    }
    const std::vector<Catalogue>& All() const { return all_; }

    // The sample on the MariaDB server given by the environment, if any.
    const std::optional<Catalogue>& MariaDb() const { return mariaDb_; }
    void AddMariaDb()
    {
        const char* port = std::getenv("QORVAN_TEST_MARIADB_PORT");
        const char* password = std::getenv("QORVAN_TEST_DB_PASSWORD");
        if (!port || !password)
            return;
        TestServer server;
        server.port = port;
        server.password = password;
        odbc_.AddDsn("mariadb_sample", server.DsnSettings("qorvan", true));
        mariaDb_ = Catalogue{"mariadb_sample", "", false};
        std::printf("catalogue mariadb_sample: the sample on MariaDB at 127.0.0.1:%s\n", port);
    }

private:
    template <typename Make>
    void Add(const std::string& name, bool target, Make make)
    {
        const std::string path = odbc_.Dir().File(name + ".db");
        const auto start = std::chrono::steady_clock::now();
        make(path);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::printf("catalogue %s made in %.0f ms\n", name.c_str(), took.count());
        odbc_.AddSqliteDsn(name, path);
        all_.push_back({name, path, target});
    }

    OdbcSandbox odbc_;
    std::vector<Catalogue> all_;
    std::optional<Catalogue> mariaDb_;
};

std::string ConnectionText(const Catalogue& catalogue)
{
    return "Provider=MSDASQL.1;Persist Security Info=True;User ID=qorvan;Data Source=" + catalogue.name +
           ";Initial Catalog=qorvan";
}

// A benchmark whose set-up or run fails reports the error instead of ending
// the whole run.
template <typename Body>
void Guarded(benchmark::State& state, Body body)
{
    try {
        body();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void OdbcSearch(benchmark::State& state, const Catalogue& catalogue, const TSearchCriteria& criteria)
{
    Guarded(state, [&] {
        TADOConnection connection("ADOConnection1");
        connection.ConnectionString = ConnectionText(catalogue);
        connection.Open();
        TADOQuery query("ADOQuery1");
        query.SetConnection(&connection);
        for (auto _ : state) {
            RunQuery(query, BuildQuery(criteria));
            benchmark::DoNotOptimize(query.Rows().TextBytes());
        }
        state.counters["rows"] = query.RecordCount();
    });
}

class SqliteDatabase {
public:
    explicit SqliteDatabase(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + path);
        }
    }
    ~SqliteDatabase() { sqlite3_close(db_); }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    sqlite3* Get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

void BindSqlite(sqlite3_stmt* statement, const std::vector<TParameterValue>& params)
{
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (const auto* text = std::get_if<std::string>(&params[i]))
            sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
        else
            sqlite3_bind_int(statement, index, std::get<std::int32_t>(params[i]));
    }
}

RowSet FetchThroughSqlite(sqlite3* db, const TSearchStatement& search)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, search.SQL.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    BindSqlite(statement, search.Params);
    const int columns = sqlite3_column_count(statement);
    std::vector<std::string> names;
    for (int c = 0; c < columns; ++c)
        names.emplace_back(sqlite3_column_name(statement, c));
    RowSet rows(std::move(names));
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                rows.AppendNull();
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            rows.AppendValue(std::string_view(text, sqlite3_column_bytes(statement, c)));
        }
    }
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    return rows;
}

void SqliteSearch(benchmark::State& state, const Catalogue& catalogue, const TSearchCriteria& criteria)
{
    Guarded(state, [&] {
        const SqliteDatabase db(catalogue.path);
        const TSearchStatement search = BuildQuery(criteria);
        int rowCount = 0;
        for (auto _ : state) {
            const RowSet rows = FetchThroughSqlite(db.Get(), search);
            benchmark::DoNotOptimize(rows.TextBytes());
            rowCount = rows.RowCount();
        }
        state.counters["rows"] = rowCount;
    });
}

void BuildOnly(benchmark::State& state, const TSearchCriteria& criteria)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildQuery(criteria));
}

double Best(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// The console report, and the best time of each fetch benchmark kept for the
// ratio table printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.error_occurred)
                continue;
            const double ms = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            const std::string& name = run.run_name.function_name;
            if (run.aggregate_name == "best")
                best_[name] = ms;
            else if (run.aggregate_name == "median")
                median_[name] = ms;
            const auto rows = run.counters.find("rows");
            if (rows != run.counters.end())
                rows_[name] = rows->second.value;
        }
    }

    void PrintRatios(const std::vector<Catalogue>& catalogues, const std::vector<Search>& searches) const
    {
        std::printf("\nODBC (BuildQuery + RunQuery) against the SQLite C API, ms per run, on %u cores\n",
                    std::thread::hardware_concurrency());
        std::printf("sqlite_c: prepare, bind, step, every column of every row as text into a RowSet, finalize\n");
        std::printf("%-16s %-10s %8s %10s %10s %7s %9s\n", "catalogue", "statement", "rows", "odbc best",
                    "C best", "ratio", "(median)");
        for (const Catalogue& catalogue : catalogues)
            for (const Search& search : searches)
                PrintRatio(catalogue, search);
    }

    // The name search on the MariaDB sample beside the same search on the
    // SQLite sample, both through ODBC.
    void PrintServer(const Catalogue& server, const Search& search) const
    {
        const std::string name = "odbc/" + server.name + "/" + search.name;
        const std::string sqlite = "odbc/sample/" + search.name;
        if (!best_.count(name))
            return;
        std::printf("\n%s: %.0f rows, best %.2f ms", name.c_str(), rows_.count(name) ? rows_.at(name) : 0.0,
                    best_.at(name));
        if (best_.count(sqlite))
            std::printf(" (SQLite sample through ODBC: %.2f ms, %.1fx)", best_.at(sqlite),
                        best_.at(name) / best_.at(sqlite));
        std::printf("\n");
    }

private:
    void PrintRatio(const Catalogue& catalogue, const Search& search) const
    {
        const std::string odbc = "odbc/" + catalogue.name + "/" + search.name;
        const std::string c = "sqlite_c/" + catalogue.name + "/" + search.name;
        if (!best_.count(odbc) || !best_.count(c))
            return; // filtered out or failed
        const double ratio = best_.at(odbc) / best_.at(c);
        std::printf("%-16s %-10s %8.0f %10.2f %10.2f %6.2fx %8.2fx", catalogue.name.c_str(), search.name.c_str(),
                    rows_.count(odbc) ? rows_.at(odbc) : 0.0, best_.at(odbc), best_.at(c), ratio,
                    median_.at(odbc) / median_.at(c));
        if (catalogue.target)
            std::printf("  target <= %.1fx: %s", TargetRatio, ratio <= TargetRatio ? "met" : "NOT met");
        std::printf("\n");
    }

    std::map<std::string, double> best_, median_, rows_;
};

void RegisterServer(const Catalogue& server, const Search& search)
{
    benchmark::RegisterBenchmark(("odbc/" + server.name + "/" + search.name).c_str(), OdbcSearch, server,
                                 search.criteria)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(Repetitions)
        ->ComputeStatistics("best", [](const std::vector<double>& v) { return Best(v); })
        ->DisplayAggregatesOnly(true);
}

void RegisterAll(const std::vector<Catalogue>& catalogues, const std::vector<Search>& searches)
{
    for (const Search& search : searches)
        benchmark::RegisterBenchmark(("build_query/" + search.name).c_str(), BuildOnly, search.criteria)
            ->Unit(benchmark::kMicrosecond);
    for (const Catalogue& catalogue : catalogues) {
        for (const Search& search : searches) {
            const std::string suffix = "/" + catalogue.name + "/" + search.name;
            for (auto* pair : {benchmark::RegisterBenchmark(("odbc" + suffix).c_str(), OdbcSearch, catalogue,
                                                            search.criteria),
                               benchmark::RegisterBenchmark(("sqlite_c" + suffix).c_str(), SqliteSearch, catalogue,
                                                            search.criteria)})
                pair->Unit(benchmark::kMillisecond)
                    ->Repetitions(Repetitions)
                    ->ComputeStatistics("best", [](const std::vector<double>& v) { return Best(v); })
                    ->DisplayAggregatesOnly(true);
        }
    }
}

// The real catalogue's CSV, and the arguments without the option naming it.
std::string TakeRealCsv(std::vector<char*>& args)
{
    std::string csv = std::getenv(RealCsvVariable) ? std::getenv(RealCsvVariable) : DefaultRealCsv;
    const std::size_t optionLength = std::strlen(RealCsvOption);
    for (auto arg = args.begin(); arg != args.end();) {
        if (std::strncmp(*arg, RealCsvOption, optionLength) == 0) {
            csv = *arg + optionLength;
            arg = args.erase(arg);
        } else {
            ++arg;
        }
    }
    return csv;
}

} // namespace

int main(int argc, char** argv)
{
    // The repetitions of all benchmarks run in random order, so that a busy
    // machine weighs on both sides of a comparison alike. A flag given on the
    // command line comes later and decides.
    std::vector<char*> args(argv, argv + argc);
    const std::string realCsv = TakeRealCsv(args);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    try {
        Catalogues catalogues(realCsv);
        catalogues.AddMariaDb();
        const std::vector<Search> searches = Searches();
        RegisterAll(catalogues.All(), searches);
        if (catalogues.MariaDb())
            RegisterServer(*catalogues.MariaDb(), searches.front());
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.PrintRatios(catalogues.All(), searches);
        if (catalogues.MariaDb())
            reporter.PrintServer(*catalogues.MariaDb(), searches.front());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "search_core_bench: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
