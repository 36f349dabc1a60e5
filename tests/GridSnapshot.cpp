// Renders the results grid offscreen to PNG files, to look at it: after a
// search on the sample catalogue, the same scrolled sideways in a narrower
// grid, and after a search with no match. Usage: grid_snapshot OUTPUT_DIR
#include "app/BuildQuery.h"
#include "app/ResultsGridDesign.h"
#include "app/RunQuery.h"
#include "platform/db/AdoConnection.h"
#include "platform/db/AdoQuery.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/SystemColors.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/DataSource.h"
#include "support/CatalogueDsn.h"

#include <QApplication>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>

namespace {

void Save(TDBGridEh& grid, const QString& path)
{
    QApplication::processEvents();
    if (!grid.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    InstallFontSubstitutions();
    const QString out = QString::fromLocal8Bit(argv[1]);

    CatalogueDsn dsn;
    TADOConnection connection("ADOConnection1");
    connection.ConnectionString = CatalogueDsn::DefaultConnectionText();
    TADOQuery query("ADOQuery1");
    query.SetConnection(&connection);
    TDataSource dataSource;
    dataSource.SetDataSet(&query);
    TDBGridEh grid;
    DesignResultsGrid(grid);
    grid.SetDataSource(&dataSource);
    grid.resize(1124, 292);
    grid.show();
    Save(grid, out + "/grid-closed.png");

    RunQuery(query, BuildQuery(TSearchCriteria{}));
    query.SetRecNo(2);
    Save(grid, out + "/grid-first-search.png");

    grid.resize(700, 292);
    QApplication::processEvents();
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    Save(grid, out + "/grid-scrolled.png");

    TSearchCriteria noMatch;
    noMatch.Name1 = "无此品名";
    RunQuery(query, BuildQuery(noMatch));
    Save(grid, out + "/grid-no-match.png");
    return 0;
}
