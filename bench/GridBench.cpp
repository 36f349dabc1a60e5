// Measures the results grid of the main window on a generated catalogue of
// 100,000 chemicals behind a private ODBC data source, the 200-row limit off,
// offscreen:
//   fetch       RunQuery alone, on a query no grid shows;
//   search      a click on the search button (ButtonSearchClick: close, read
//               the criteria, build, RunQuery) until the grid is painted with
//               its footer (events processed, then the grid grabbed);
//   jump to end Ctrl+End in the grid until painted, and back (Ctrl+Home);
//   paging      PageDown screenful by screenful from the first row, each
//               screenful painted (the first few hundred screenfuls: every one
//               costs the same).
// Fetch and search runs alternate, each starting with no rows held, and each
// figure is the best of its runs.
// Then resident memory with the rows loaded against the size of their text.
#include "app/BuildQuery.h"
#include "app/RunQuery.h"
#include "app/hazardChem.h"
#include "data/DataModule.h"
#include "platform/db/AdoConnection.h"
#include "platform/db/AdoQuery.h"
#include "platform/forms/Fonts.h"
#include "platform/grid/DBGridEh.h"
#include "support/GeneratedCatalogue.h"
#include "support/OdbcSandbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace {

constexpr int Chemicals = 100000;
constexpr int Runs = 5;
constexpr int Pages = 300;
constexpr double FrameMs = 1000.0 / 60;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double BestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& measured)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        prepare();
        const auto start = Clock::now();
        measured();
        best = std::min(best, Milliseconds(Clock::now() - start));
    }
    return best;
}

// Resident memory of the process, in bytes.
long ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long kilobytes = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kilobytes;
            break;
        }
        status.ignore(1 << 10, '\n');
    }
    return kilobytes * 1024;
}

double Mib(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

void Paint(TDBGridEh& grid)
{
    QApplication::processEvents();
    grid.grab();
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    InstallFontSubstitutions();

    OdbcSandbox odbc;
    const std::string path = odbc.Dir().File("generated.db");
    auto start = Clock::now();
    MakeGeneratedCatalogue(path, Chemicals);
    std::printf("catalogue of %d chemicals made in %.0f ms\n", Chemicals, Milliseconds(Clock::now() - start));
    odbc.AddSqliteDsn("qorvan", path);

    // The main window and the data module as start-up makes them; the search
    // page untouched but for the 200-row limit, which is off.
    FormQorvan = new TFormQorvan;
    FormQorvan->Timer1->stop();
    DataModule1 = new TDataModule1;
    TADOConnection& connection = DataModule1->ADOConnection1;
    connection.Open();
    FormQorvan->CheckBox2->setChecked(false);
    TSearchCriteria everything;
    everything.Limit200 = false;
    const TSearchStatement statement = BuildQuery(everything);

    TADOQuery& query = *FormQorvan->ADOQuery1;
    TDBGridEh& grid = *FormQorvan->DBGridEh1;
    FormQorvan->show();
    if (!QTest::qWaitForWindowExposed(FormQorvan))
        std::fprintf(stderr, "the window was not shown\n");
    Paint(grid);

    // Memory first, before other results have passed through the heap.
    const long closedBytes = ResidentBytes();
    FormQorvan->ButtonSearch->click();
    Paint(grid);
    const long loadedBytes = ResidentBytes();
    const RowSet& rows = query.Rows();
    const double textBytes = static_cast<double>(rows.TextBytes());
    std::printf("rows %d, footer \"%s\"\n", query.RecordCount(), qPrintable(grid.FooterText(0)));

    TADOQuery bare("ADOQuery2");
    bare.SetConnection(&connection);
    double fetch = 1e300, search = 1e300, gridSide = 1e300;
    for (int run = 0; run < Runs; ++run) {
        // Each starts with no rows held, so that both find the heap alike.
        query.Close();
        Paint(grid);
        fetch = std::min(fetch, BestOf(1, [] {}, [&] { RunQuery(bare, statement); }));
        bare.Close();
        search = std::min(search, BestOf(1, [] {}, [&] {
            FormQorvan->ButtonSearch->click();
            const auto fetched = Clock::now();
            Paint(grid);
            gridSide = std::min(gridSide, Milliseconds(Clock::now() - fetched));
        }));
    }

    const double jump = BestOf(
        Runs, [&] { QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier); Paint(grid); },
        [&] {
            QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
            Paint(grid);
        });
    const bool atEnd = query.RecNo() == query.RecordCount() - 1;

    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    Paint(grid);
    int pages = 0;
    start = Clock::now();
    while (pages < Pages && query.RecNo() < query.RecordCount() - 1) {
        QTest::keyClick(&grid, Qt::Key_PageDown);
        grid.repaint();
        ++pages;
    }
    const double paging = Milliseconds(Clock::now() - start);

    std::printf("\n%-44s %10s\n", "", "ms");
    std::printf("%-44s %10.1f\n", "fetch: RunQuery alone (best of 5)", fetch);
    std::printf("%-44s %10.1f\n", "search: click + grid painted (best of 5)", search);
    std::printf("%-44s %10.1f\n", "  of which after the search returned", gridSide);
    std::printf("%-44s %9.1f%%   target <= 25%%\n", "grid adds to the fetch", 100.0 * (search - fetch) / fetch);
    std::printf("%-44s %10.2f   target < %.1f%s\n", "jump to the last row, painted (best of 5)", jump, FrameMs,
                atEnd ? "" : "  (NOT AT THE END)");
    std::printf("%-44s %10.2f   target < %.1f  (%d screenfuls of %d rows)\n", "paging down, per screenful",
                paging / pages, FrameMs, pages, query.RecNo() / pages);
    std::printf("\nmemory with %d rows loaded:\n", query.RecordCount());
    std::printf("  text of the cells (RowSet::TextBytes)       %8.1f MiB\n", Mib(textBytes));
    std::printf("  resident, grid shown, query closed          %8.1f MiB\n", Mib(closedBytes));
    std::printf("  resident, rows loaded and painted           %8.1f MiB\n", Mib(loadedBytes));
    std::printf("  growth / text                               %8.2f\n", (loadedBytes - closedBytes) / textBytes);
    const double cells = static_cast<double>(rows.CellBytes());
    std::printf("  of the growth: the cells (RowSet)           %8.1f MiB\n", Mib(cells));
    std::printf("  of the growth: the rest (grid, heap slack)  %8.1f MiB\n",
                Mib(loadedBytes - closedBytes - textBytes - cells));
    bare.Close();
    delete DataModule1;
    delete FormQorvan;
    return 0;
}
