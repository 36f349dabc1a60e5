/*
 * Tests the results grid against a live query. The fixture builds a connection, query, data
 * source, popup menu and a grid laid out by DesignResultsGrid, then shows the grid and waits until
 * it is active. Search runs BuildQuery through RunQuery and then lets events settle. The tests
 * then check what the grid shows against the query's own rows: footer counts, titles alone once
 * the query closes, frozen columns while scrolling sideways, alternating row colours, the current
 * row following the query and back, right clicks, and case-blind field lookup. A subclass swaps in
 * rows holding NULLs, a long text and invalid text.
 */
#include "app/BuildQuery.h"
#include "app/ResultsGridDesign.h"
#include "app/RunQuery.h"
#include "platform/db/AdoConnection.h"
#include "platform/db/AdoQuery.h"
#include "platform/forms/SystemColors.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/DataSource.h"
#include "support/CatalogueDsn.h"
#include "support/GridClicks.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two chemicals without a serial number, after 250 ordinary ones.
std::string RowsWithoutSerialNumbers()
{
    // 252 rows in all, so the default search stops at its 200-row limit and the unlimited one does
    // not. The two extra rows have a NULL index_id and share the name prefix the footer case
    // searches for.
    return GeneratedRows(250) +
           "INSERT INTO hazardous_chemicals (id, index_id, name1, cas) VALUES (1001, NULL, '特例甲', '9-01-0');\n"
           "INSERT INTO hazardous_chemicals (id, index_id, name1, cas) VALUES (1002, NULL, '特例乙', '9-02-0');\n";
}

// A row with NULL in every column, a 64 KiB text and bytes that are no UTF-8.
std::string UnusualRows()
{
    // Row 1 sets only id. In row 2, hex of 32768 zero bytes is 65536 '0' characters, and each
    // becomes x, which gives the 65536-character text the test expects.
    return "INSERT INTO hazardous_chemicals (id) VALUES (1);\n"
           "INSERT INTO hazardous_chemicals (id, name1) VALUES (2, replace(hex(zeroblob(32768)), '0', 'x'));\n"
           "INSERT INTO hazardous_chemicals (id, name1) VALUES (3, CAST(X'E88BAFFF41E88B' AS TEXT));\n";
}

using CriteriaSetter = std::function<void(TSearchCriteria&)>;

class DBGridEh : public testing::Test {
protected:
    // Members are built in declaration order, so dsn_ exists before the connection text is read.
    // The query, data source and menu are wired before the grid gets its layout, data source and
    // menu.
    explicit DBGridEh(const std::string& rows = RowsWithoutSerialNumbers()) : dsn_(rows)
    {
        connection_.ConnectionString = CatalogueDsn::DefaultConnectionText();
        query_.SetConnection(&connection_);
        dataSource_.SetDataSet(&query_);
        msds_ = menu_.addAction(QStringLiteral("查看MSDS资料"));
        DesignResultsGrid(grid_);
        grid_.SetDataSource(&dataSource_);
        grid_.SetPopupMenu(&menu_);
        grid_.resize(700, 292);
        grid_.show();
        grid_.activateWindow();
        // Key presses and right clicks in the tests need the grid to be the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&grid_));
    }

    // Hides a menu a failing case may have left open before the members go.
    ~DBGridEh() override { menu_.hide(); }

    void Search(const CriteriaSetter& set = [](auto&) {})
    {
        TSearchCriteria criteria;
        set(criteria);
        RunQuery(query_, BuildQuery(criteria));
        // Lets the grid take up the new result before the test reads it.
        QApplication::processEvents();
    }

    QString Cell(int row, int column) const { return grid_.model()->index(row, column).data().toString(); }
    // Reads a value straight from the query's rows by field name, bypassing the grid, so the tests
    // can compare the two.
    std::string QueryValue(int row, const char* field) const
    {
        return std::string(query_.Rows().Value(row, query_.FieldIndex(field)));
    }

    // A point of the grid, from a point of one of its parts.
    QPoint InGrid(const QWidget* part, QPoint point) const { return part->mapTo(&grid_, point); }
    QPoint CellCentre(int row, int column) const
    {
        // visualRect is in viewport coordinates, so the centre is mapped through the viewport into
        // the grid.
        return InGrid(grid_.viewport(), grid_.visualRect(grid_.model()->index(row, column)).center());
    }

    // What the platform delivers for a right click: the press, then the
    // context-menu request, to the topmost widget under the point.
    void RightClickAt(QPoint point) { ::RightClickAt(&grid_, point); }

    QImage Picture() { return grid_.grab().toImage(); }

    CatalogueDsn dsn_;
    TADOConnection connection_{"ADOConnection1"};
    TADOQuery query_{"ADOQuery1"};
    TDataSource dataSource_;
    QMenu menu_;
    QAction* msds_ = nullptr;
    TDBGridEh grid_;
};

TEST_F(DBGridEh, FooterCountsEveryFetchedRow)
{
    struct Case {
        const char* name;
        CriteriaSetter criteria;
        QString footer;
    };
    // 252 rows are capped at 200 by default and all shown without the limit. Only column 0's
    // footer has text.
    const Case cases[] = {
        {"rows without serial numbers", [](auto& c) { c.Name1 = "特例"; }, QStringLiteral("共2条")},
        {"no match", [](auto& c) { c.Name1 = "无此品名"; }, QStringLiteral("共0条")},
        {"200-row limit", [](auto&) {}, QStringLiteral("共200条")},
        {"no limit", [](auto& c) { c.Limit200 = false; }, QStringLiteral("共252条")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Search(c.criteria);
        EXPECT_EQ(grid_.FooterText(0), c.footer);
        // The model's row count must follow the query's record count in every case.
        EXPECT_EQ(grid_.model()->rowCount(), query_.RecordCount());
        for (int column = 1; column < 8; ++column)
            EXPECT_EQ(grid_.FooterText(column), QString());
    }
    Search([](auto& c) { c.Name1 = "特例"; });
    EXPECT_EQ(Cell(0, 0), QString()); // NULL serial number: empty cell
    EXPECT_EQ(Cell(0, 1), QStringLiteral("特例甲"));
}

TEST_F(DBGridEh, ClosedQueryShowsTitlesAndNoRows)
{
    const auto expectClosed = [this] {
        EXPECT_EQ(grid_.model()->rowCount(), 0);
        EXPECT_EQ(grid_.FooterText(0), QString());
        EXPECT_FALSE(grid_.horizontalHeader()->isHidden());
        EXPECT_EQ(grid_.model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("其它特殊监管"));
    };
    expectClosed();
    Search();
    ASSERT_EQ(grid_.model()->rowCount(), 200);
    // A failing statement must leave the query closed, and the grid must then fall back to titles
    // only, as before the first search.
    EXPECT_THROW(RunQuery(query_, TSearchStatement{"SELECT no_such_column FROM hazardous_chemicals", {}, false}),
                 std::exception);
    expectClosed();
}

TEST_F(DBGridEh, FrozenColumnsStayWhenScrolledSideways)
{
    Search();
    QScrollBar* sideways = grid_.horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 100);
    // From the top to the footer's bottom edge: the scroll bar below moves.
    const int frozenRight = InGrid(grid_.FrozenView(), {grid_.FrozenView()->width(), 0}).x();
    const int footerBottom = grid_.FooterRow()->geometry().bottom();
    const QRect frozen(0, 0, frozenRight, footerBottom);
    // A 150-pixel strip just right of the frozen area, which must change once scrolled.
    const QRect scrolled(frozenRight + 1, 0, 150, footerBottom);
    const QImage before = Picture();

    sideways->setValue(sideways->maximum());
    QApplication::processEvents();
    const QImage after = Picture();

    EXPECT_EQ(before.copy(frozen), after.copy(frozen)); // titles, rows and footer cell alike
    EXPECT_NE(before.copy(scrolled), after.copy(scrolled));
    // A cell to the right of the frozen ones is never left under them.
    QTest::keyClick(&grid_, Qt::Key_Right); // from the first column
    // Together with the press above, five presses from column 0 reach column 5.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&grid_, Qt::Key_Right);
    EXPECT_EQ(grid_.currentIndex().column(), 5);
    EXPECT_GE(grid_.visualRect(grid_.currentIndex()).left(), grid_.FrozenView()->width());
}

TEST_F(DBGridEh, EverySecondRowHasTheEvenRowColour)
{
    Search();
    const QImage picture = Picture();
    const int casColumn = 4;
    // Five pixels in from the CAS column's right edge, so the sample hits background, not text.
    const int x = grid_.columnViewportPosition(casColumn) + grid_.columnWidth(casColumn) - 5; // clear of the text
    // Row 0 has the window colour, and the colours alternate from there.
    const QColor expected[] = {SystemColors::Window, SystemColors::InactiveBorder, SystemColors::Window,
                               SystemColors::InactiveBorder};
    for (int row = 0; row < 4; ++row) {
        const int y = grid_.rowViewportPosition(row) + grid_.rowHeight(row) / 2;
        EXPECT_EQ(picture.pixelColor(InGrid(grid_.viewport(), {x, y})), expected[row]) << "row " << row + 1;
    }
}

TEST_F(DBGridEh, CurrentRowIsTheQuerysBothWays)
{
    Search();
    EXPECT_EQ(grid_.currentIndex().row(), 0);
    QTest::keyClick(&grid_, Qt::Key_Down);
    EXPECT_EQ(query_.RecNo(), 1);
    // Moving the query's record moves the grid's current row and scrolls it fully into view above
    // the footer.
    query_.SetRecNo(150);
    EXPECT_EQ(grid_.currentIndex().row(), 150);
    const int bottom = grid_.rowViewportPosition(150) + grid_.rowHeight(150);
    EXPECT_LE(bottom, grid_.FooterRow()->y() - grid_.viewport()->y()); // in view above the footer
    // A new search resets both the query and the grid to the first row and scrolls back to the
    // top.
    Search([](auto& c) { c.Limit200 = false; });
    EXPECT_EQ(query_.RecNo(), 0);
    EXPECT_EQ(grid_.currentIndex().row(), 0);
    EXPECT_EQ(grid_.rowViewportPosition(0), 0);
}

TEST_F(DBGridEh, RightClickOnARowMakesItCurrentBeforeTheMenuActs)
{
    Search();
    int recNoWhenAsked = -1;
    std::string nameWhenActed;
    // Records the record number at the moment the menu is requested. This proves the row became
    // current before the request, not after it.
    QObject::connect(&grid_, &TDBGridEh::PopupMenuRequested, [&] { recNoWhenAsked = query_.RecNo(); });
    // Reads the query when the action fires, so a row change made too late would give another
    // name.
    QObject::connect(msds_, &QAction::triggered, [&] { nameWhenActed = query_.FieldByName("name1").AsString(); });
    struct Case {
        const char* name;
        int row;
        std::function<QPoint()> point;
    };
    const Case cases[] = {
        {"scrolled column", 3, [&] { return CellCentre(3, 4); }},
        {"frozen column", 5, [&] { return CellCentre(5, 1); }},
        {"indicator", 7, [&] { return InGrid(grid_.verticalHeader(), {6, grid_.rowViewportPosition(7) + 8}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset each time, so a match cannot be left over from the previous case.
        query_.SetRecNo(0);
        RightClickAt(c.point());
        EXPECT_EQ(recNoWhenAsked, c.row);
        EXPECT_EQ(grid_.currentIndex().row(), c.row);
        ASSERT_TRUE(menu_.isVisible());
        msds_->trigger();
        // QueryValue reads the row directly, independent of the current record.
        EXPECT_EQ(nameWhenActed, QueryValue(c.row, "name1"));
        menu_.hide();
    }
}

TEST_F(DBGridEh, RightClickOffTheRowsLeavesTheCurrentRow)
{
    Search([](auto& c) { c.Name1 = "特例"; });
    query_.SetRecNo(1);
    int requests = 0;
    QObject::connect(&grid_, &TDBGridEh::PopupMenuRequested, [&] { ++requests; });
    const QHeaderView* titles = grid_.horizontalHeader();
    const QWidget* footer = grid_.FooterRow();
    // One row height past the bottom of row 1, the last of the two matching rows, so the point
    // lies below every row.
    const int belowRows = grid_.rowViewportPosition(1) + 2 * grid_.rowHeight(1);
    struct Case {
        const char* name;
        QPoint point;
    };
    const Case cases[] = {
        {"title of a scrolled column", InGrid(titles, {titles->sectionViewportPosition(4) + 20, titles->height() / 2})},
        {"title of a frozen column", InGrid(titles, {titles->sectionViewportPosition(1) + 20, titles->height() / 2})},
        {"footer", InGrid(footer, {30, footer->height() / 2})},
        {"below the last row", InGrid(grid_.viewport(), {grid_.columnViewportPosition(4) + 20, belowRows})},
        {"below the last row, frozen part", InGrid(grid_.viewport(), {20, belowRows})},
        {"below the last row, indicator", InGrid(grid_.verticalHeader(), {6, belowRows})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = requests;
        RightClickAt(c.point);
        // Each point off the rows still raises one request and opens the menu. Only the current
        // row stays at 1 in both query and grid.
        EXPECT_EQ(requests, before + 1);
        EXPECT_TRUE(menu_.isVisible());
        EXPECT_EQ(query_.RecNo(), 1);
        EXPECT_EQ(grid_.currentIndex().row(), 1);
        menu_.hide();
    }
}

TEST_F(DBGridEh, ColumnsFindTheirFieldWithoutRegardToCase)
{
    Search();
    const auto& names = query_.Rows().ColumnNames();
    ASSERT_NE(std::find(names.begin(), names.end(), "CAS"), names.end()); // the result spells it "CAS"
    EXPECT_EQ(Cell(0, 4).toStdString(), QueryValue(0, "CAS"));

    auto columns = grid_.Columns();
    // The mixed-case name must still find name_eng. The unknown field gives an empty ninth column
    // instead of an error.
    columns[4].FieldName = "Name_Eng";
    columns.push_back({"no_such_field", QStringLiteral("无"), 40, Qt::AlignLeft, Qt::AlignLeft, {}, {}});
    grid_.SetColumns(columns);
    EXPECT_EQ(Cell(0, 4).toStdString(), QueryValue(0, "name_eng"));
    EXPECT_EQ(Cell(0, 8), QString());
    // Changing the columns keeps the row count in the footer.
    EXPECT_EQ(grid_.FooterText(0), QStringLiteral("共200条"));
}

class DBGridEhUnusualRows : public DBGridEh {
protected:
    // Passes its own rows to the base constructor, so dsn_ is built from them instead of the
    // default.
    DBGridEhUnusualRows() : DBGridEh(UnusualRows()) {}
};

TEST_F(DBGridEhUnusualRows, NullLongAndInvalidTextsShowAndCount)
{
    Search();
    ASSERT_EQ(grid_.model()->rowCount(), 3);
    EXPECT_EQ(grid_.FooterText(0), QStringLiteral("共3条"));
    // Row 0 has only an id, which none of the eight columns shows, so every cell is a null variant
    // rather than an empty string.
    for (int column = 0; column < 8; ++column)
        EXPECT_FALSE(grid_.model()->index(0, column).data().isValid()) << "column " << column;
    EXPECT_EQ(Cell(1, 1), QString(65536, u'x'));
    // The invalid bytes come through as replacement characters, and the row still loads.
    EXPECT_TRUE(Cell(2, 1).startsWith(QStringLiteral("苯\uFFFDA\uFFFD"))) << Cell(2, 1).toStdString();
    query_.SetRecNo(2);
    // Making row 2 current forces its broken text to be painted. The check is only that painting
    // finishes.
    EXPECT_FALSE(Picture().isNull()); // paints the long and the broken text
}

} // namespace
