/*
 * Drives the grid's MSDS popup item on the sample catalogue plus five rows whose page names are
 * unusual. It checks what reaches the opener and the message boxes recorded by ProgramWindows.
 * Each test searches through the form, right-clicks a grid row and triggers the menu item, as a
 * user would. Opened() keeps only the first argument of each start, which is the page address.
 * DataModule1->MsdsURL is set per case to choose the base of the address.
 */
#include "app/hazardChem.h"
#include "data/DataModule.h"
#include "platform/db/AdoQuery.h"
#include "platform/grid/DBGridEh.h"
#include "support/GridClicks.h"
#include "support/ProgramWindows.h"
#include "support/SqliteCatalogue.h"
#include "support/TempDir.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The sample, and pages whose names are unusual.
std::string Rows()
{
    // Rows 101 to 105 each link a chemical to an msds row through the CAS values p-1 to p-5. That
    // gives page names with blanks, empty, starting with two dashes, and made of raw bytes cast to
    // TEXT.
    return CatalogueSampleSql() +
           "INSERT INTO hazardous_chemicals (id, name1, cas) VALUES (101, '页名有空格', 'p-1');\n"
           "INSERT INTO hazardous_chemicals_msds (cas, html_file) VALUES ('p-1', '苯 资料 01');\n"
           "INSERT INTO hazardous_chemicals (id, name1, cas) VALUES (102, '页名为空', 'p-2');\n"
           "INSERT INTO hazardous_chemicals_msds (cas, html_file) VALUES ('p-2', '');\n"
           "INSERT INTO hazardous_chemicals (id, name1, cas) VALUES (103, '页名像选项', 'p-3');\n"
           "INSERT INTO hazardous_chemicals_msds (cas, html_file) VALUES ('p-3', '--help');\n"
           "INSERT INTO hazardous_chemicals (id, name1, cas) VALUES (104, '页名字节有误', 'p-4');\n"
           "INSERT INTO hazardous_chemicals_msds (cas, html_file) VALUES ('p-4', CAST(X'2DFF2066' AS TEXT));\n"
           // "苯资料" in GBK, as catalogues carried over from 8-bit systems hold it.
           "INSERT INTO hazardous_chemicals (id, name1, cas) VALUES (105, '页名为GBK', 'p-5');\n"
           "INSERT INTO hazardous_chemicals_msds (cas, html_file) VALUES ('p-5', CAST(X'B1BDD7CAC1CF' AS TEXT));\n";
}

class MsdsPages : public testing::Test {
protected:
    // program_ is declared first, so it exists before FormQorvan is dereferenced.
    MsdsPages() : program_(Rows()), form_(*FormQorvan) {}

    void SearchName(const QString& name)
    {
        // Only EditName1 is set; the other search fields keep their current contents.
        form_.EditName1->setText(name);
        QTest::mouseClick(form_.ButtonSearch, Qt::LeftButton);
    }
    // The right click on a data row, then the menu item, as the user does.
    void OpenPageOfRow(int row)
    {
        TDBGridEh& grid = *form_.DBGridEh1;
        // Aims at the centre of the row's fifth column, the CAS column in the grid's design.
        const QPoint cell = grid.visualRect(grid.model()->index(row, 4)).center();
        // visualRect is in viewport coordinates and the click is given in grid coordinates, hence
        // mapTo.
        RightClickAt(&grid, grid.viewport()->mapTo(&grid, cell));
        // A failed ASSERT here returns from this helper only; the calling test goes on.
        ASSERT_TRUE(form_.PopupMenu1->isVisible());
        form_.MSDS1->trigger();
        // Hides the menu again so each call starts with it closed.
        form_.PopupMenu1->hide();
    }
    std::vector<std::string> Opened()
    {
        std::vector<std::string> addresses;
        for (const auto& arguments : program_.opener.Arguments())
            addresses.push_back(arguments.at(0));
        return addresses;
    }

    ProgramWindows program_;
    TFormQorvan& form_;
};

TEST_F(MsdsPages, MenuHasItsOneItem)
{
    ASSERT_EQ(form_.PopupMenu1->actions().size(), 1);
    EXPECT_EQ(form_.MSDS1->text(), QStringLiteral("查看MSDS资料"));
    EXPECT_EQ(form_.DBGridEh1->PopupMenu(), form_.PopupMenu1);
}

TEST_F(MsdsPages, ClosedQueryReportsTheMissingFieldAndOpensNothing)
{
    // Triggered before any search, while the query is closed. The field lookup fails, and its
    // error text appears in a box with the Error icon.
    form_.MSDS1->trigger();
    ASSERT_EQ(program_.messages.boxes.size(), 1u);
    EXPECT_EQ(program_.messages.boxes[0].text, QStringLiteral("ADOQuery1: Field 'html_file' not found."));
    EXPECT_EQ(program_.messages.boxes[0].caption, QStringLiteral("radoduv2015"));
    EXPECT_EQ(program_.messages.boxes[0].icon, TMessageIcon::Error);
    EXPECT_TRUE(program_.opener.Starts().empty());
}

TEST_F(MsdsPages, RowWithoutAPageOrNoRowSaysSoAndOpensNothing)
{
    SearchName(QStringLiteral("高氯酸钾")); // no MSDS row for its CAS
    OpenPageOfRow(0);
    SearchName(QStringLiteral("没有这种化学品"));
    EXPECT_EQ(form_.DBGridEh1->FooterText(0), QStringLiteral("共0条"));
    // With no row there is nothing to right-click, so the item is triggered directly.
    form_.MSDS1->trigger();
    // One box for each of the two attempts.
    ASSERT_EQ(program_.messages.boxes.size(), 2u);
    for (const auto& box : program_.messages.boxes) {
        EXPECT_EQ(box.text, QStringLiteral("没有找到相关资料"));
        EXPECT_EQ(box.caption, QStringLiteral("消息"));
        EXPECT_EQ(box.icon, TMessageIcon::None);
    }
    EXPECT_TRUE(program_.opener.Starts().empty());
}

// What reaches the opener, byte for byte: the base, the page name and
// ".html", or that name made absolute against the current folder.
TEST_F(MsdsPages, PageAddressIsBasePageAndHtmlUnchanged)
{
    struct Case {
        std::string base;
        QString name;
        std::string opened;
    };
    // With an empty base the page name is made absolute against the working folder, so the
    // expected addresses start from current_path and a slash.
    const std::string here = std::filesystem::current_path().string() + "/";
    const std::string gbkBase = "http://localhost/\xce\xa3\xbb\xaf/"; // "危化" in GBK
    const Case cases[] = {
        {"http://localhost/msds/", QStringLiteral("氨"), "http://localhost/msds/ammonia.html"},
        {"http://pages.example/msds", QStringLiteral("氨"), "http://pages.example/msdsammonia.html"},
        {"http://localhost/msds/", QStringLiteral("页名有空格"), "http://localhost/msds/苯 资料 01.html"},
        {"http://localhost/msds/", QStringLiteral("页名为空"), "http://localhost/msds/.html"},
        // No base: a file name in the current folder, never an option.
        {"", QStringLiteral("氨"), here + "ammonia.html"},
        {"", QStringLiteral("页名像选项"), here + "--help.html"},
        // Bytes that are no UTF-8 reach the opener as they are, in one argument.
        {"", QStringLiteral("页名字节有误"), here + "-\xff f.html"},
        {gbkBase, QStringLiteral("氨"), gbkBase + "ammonia.html"},
        {"http://localhost/msds/", QStringLiteral("页名为GBK"), "http://localhost/msds/\xb1\xbd\xd7\xca\xc1\xcf.html"},
        {gbkBase, QStringLiteral("页名为GBK"), gbkBase + "\xb1\xbd\xd7\xca\xc1\xcf.html"},
    };
    for (const Case& c : cases) {
        // The base is changed on the live data module between searches, with no restart.
        DataModule1->MsdsURL = c.base;
        SearchName(c.name);
        OpenPageOfRow(0);
        // Each start must carry the whole address as its single argument.
        EXPECT_EQ(program_.opener.Arguments(), (std::vector<std::vector<std::string>>{{c.opened}})) << c.opened;
    }
    // No case may raise a message box, not even the empty page name.
    EXPECT_TRUE(program_.messages.boxes.empty());
}

TEST_F(MsdsPages, PageInACurrentFolderNamedInGbk)
{
    TempDir parent;
    const std::string folder = parent.File("\xce\xa3\xbb\xaf"); // "危化" in GBK
    std::filesystem::create_directory(folder);
    const auto previous = std::filesystem::current_path();
    // The working folder is changed only for the search and the click, and is restored before the
    // check.
    std::filesystem::current_path(folder);
    DataModule1->MsdsURL = "";
    SearchName(QStringLiteral("页名为GBK"));
    OpenPageOfRow(0);
    std::filesystem::current_path(previous);
    // The folder's bytes pass into the address unchanged, joined with "/" and ".html".
    EXPECT_EQ(Opened(), (std::vector<std::string>{folder + "/\xb1\xbd\xd7\xca\xc1\xcf.html"}));
}

TEST_F(MsdsPages, RightClickOnAnotherRowOpensThatRowsPage)
{
    form_.EditCAS->setText(QStringLiteral("71-43-2")); // benzene: one row for each of its two pages
    QTest::mouseClick(form_.ButtonSearch, Qt::LeftButton);
    ASSERT_EQ(form_.ADOQuery1->RecordCount(), 2);
    EXPECT_EQ(form_.DBGridEh1->FooterText(0), QStringLiteral("共2条"));
    OpenPageOfRow(1);
    // The right click also makes the clicked row the current record.
    EXPECT_EQ(form_.ADOQuery1->RecNo(), 1);
    OpenPageOfRow(0);
    std::vector<std::string> opened = Opened();
    ASSERT_EQ(opened.size(), 2u);
    // Different rows give different pages. Sorting then compares the pair without depending on row
    // order.
    EXPECT_NE(opened[0], opened[1]);
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"http://localhost/msds/benzene-handling.html",
                                                 "http://localhost/msds/benzene.html"}));
}

TEST_F(MsdsPages, WorksAgainAfterAFailedSearch)
{
    // With the msds table renamed, the search fails and raises the first box. Triggering the item
    // then finds no html_file field and raises the second.
    SqliteQuery(program_.dsn.DatabasePath(), "ALTER TABLE hazardous_chemicals_msds RENAME TO away");
    QTest::mouseClick(form_.ButtonSearch, Qt::LeftButton);
    form_.MSDS1->trigger();
    ASSERT_EQ(program_.messages.boxes.size(), 2u);
    EXPECT_EQ(program_.messages.boxes[1].text, QStringLiteral("ADOQuery1: Field 'html_file' not found."));
    SqliteQuery(program_.dsn.DatabasePath(), "ALTER TABLE away RENAME TO hazardous_chemicals_msds");
    // With the table back, a new search on the same form must work again.
    SearchName(QStringLiteral("氨"));
    OpenPageOfRow(0);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"http://localhost/msds/ammonia.html"}));
}

} // namespace
