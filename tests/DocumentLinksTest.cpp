#include "app/hazardChem.h"
#include "data/DataModule.h"
#include "platform/forms/Label.h"
#include "platform/system/ExceptionGuard.h"
#include "support/ProgramWindows.h"
#include "support/SqliteCatalogue.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>

namespace {

class DocumentLinks : public testing::Test {
protected:
    DocumentLinks() : program_(CatalogueSampleSql()), form_(*FormQorvan), previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder_.Path());
    }
    ~DocumentLinks() override { std::filesystem::current_path(previous_); }

    // What each link and the instructions item hand to the opener, one
    // click at a time.
    std::vector<std::vector<std::vector<std::string>>> ClickEverything()
    {
        form_.PageControl1->setCurrentWidget(form_.TabSheet3);
        std::vector<std::vector<std::vector<std::string>>> opened;
        for (TLabel* link : {form_.Label10, form_.Label8, form_.Label11, form_.Label12}) {
            QTest::mouseClick(link, Qt::LeftButton);
            opened.push_back(program_.opener.Arguments());
        }
        form_.N3->trigger();
        opened.push_back(program_.opener.Arguments());
        return opened;
    }

    std::vector<std::vector<std::vector<std::string>>> Expected() const
    {
        const std::string here = std::filesystem::current_path().string() + "/";
        return {{{here + "doc/01-危险化学品名录(2015).doc"}},
                {{here + "doc/02-危险化学品名录(含2828类).xls"}},
                {{here + "doc/03-易制毒化学品(2018).pdf"}},
                {{here + "doc/04-易制爆化学品名录(2017版).pdf"}},
                {{here + "软件安装及使用说明.doc"}}};
    }

    ProgramWindows program_;
    TFormQorvan& form_;
    TempDir folder_;
    std::filesystem::path previous_;
};

TEST_F(DocumentLinks, CaptionsAndLook)
{
    EXPECT_EQ(form_.Label10->text(), QStringLiteral("1、危险化学品名录（2015） 文件类型：DOC"));
    EXPECT_EQ(form_.Label8->text(), QStringLiteral("危险化学品名录（ 含2828类） 文件类型：XLS"));
    EXPECT_EQ(form_.Label11->text(), QStringLiteral("2、易制毒化学品(2018)  文件类型：PDF"));
    EXPECT_EQ(form_.Label12->text(), QStringLiteral("3、易制爆化学品名录(2017版)  文件类型：PDF"));
    EXPECT_EQ(form_.Label10->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(form_.Label10->cursor().shape(), Qt::ArrowCursor);
}

// Before the first search, with no document present: each hands its path,
// made absolute against the current folder, to the opener; nothing is shown
// and the window stays as it was.
TEST_F(DocumentLinks, OpenTheirDocumentsFromTheCurrentFolder)
{
    form_.EditName1->setText(QStringLiteral("苯"));
    EXPECT_EQ(ClickEverything(), Expected());
    EXPECT_TRUE(program_.messages.boxes.empty());
    EXPECT_EQ(form_.EditName1->text(), QStringLiteral("苯"));
    EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheet3);
}

TEST_F(DocumentLinks, WorkAfterAFailedConnection)
{
    std::filesystem::remove(program_.dsn.DatabasePath());
    Guard([&] { form_.Timer1Timer(form_.Timer1); });
    ASSERT_EQ(program_.messages.boxes.size(), 1u);
    EXPECT_EQ(ClickEverything(), Expected());
}

TEST_F(DocumentLinks, FollowTheCurrentFolderOfTheMoment)
{
    TempDir other;
    std::filesystem::current_path(other.Path());
    form_.N3->trigger();
    EXPECT_EQ(program_.opener.Arguments(), (std::vector<std::vector<std::string>>{{other.Path() + "/软件安装及使用说明.doc"}}));
}

// A folder name in GBK, as folders carried over from 8-bit systems have it.
TEST_F(DocumentLinks, PathInACurrentFolderNamedInGbkArrivesUnchanged)
{
    const std::string folder = folder_.File("\xce\xa3\xbb\xaf"); // "危化" in GBK
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
    EXPECT_EQ(ClickEverything(), Expected());
}

// Only the click opens: the double click's second press opens nothing more.
// The events come as the window system delivers a double click: a press and
// a release, then the double-click event in place of the second press, and
// its release.
TEST_F(DocumentLinks, DoubleClickOpensOnce)
{
    form_.PageControl1->setCurrentWidget(form_.TabSheet3);
    QTest::mousePress(form_.Label11, Qt::LeftButton);
    QTest::mouseRelease(form_.Label11, Qt::LeftButton);
    QTest::mouseDClick(form_.Label11, Qt::LeftButton);
    QTest::mouseRelease(form_.Label11, Qt::LeftButton);
    EXPECT_EQ(program_.opener.Arguments().size(), 1u);
}

// The opener runs on its own: once the click is handled, no child of the
// program's is left to wait for, not even a zombie. (The fake opener's
// adoption of orphans is switched off for this.)
TEST_F(DocumentLinks, OpenerLeavesNoChildBehind)
{
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    form_.N3->trigger();
    const pid_t child = waitpid(-1, nullptr, WNOHANG);
    const int error = errno;
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    EXPECT_EQ(child, -1);
    EXPECT_EQ(error, ECHILD);
}

// The database password is taken out of the environment as the data module
// is made: the connection has it, and no program the window starts inherits it.
TEST(DatabasePassword, NeverReachesTheOpener)
{
    setenv("QORVAN_DB_PASSWORD", "pass word", 1);
    ProgramWindows program(CatalogueSampleSql());
    FormQorvan->N3->trigger();
    const std::vector<FakeOpener::Start> starts = program.opener.Starts();
    unsetenv("QORVAN_DB_PASSWORD");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_FALSE(starts[0].HasVariable("QORVAN_DB_PASSWORD"));
    EXPECT_TRUE(starts[0].HasVariable("PATH"));
    EXPECT_NE(DataModule1->ADOConnection1.ConnectionString.find(";Password=pass word;"), std::string::npos);
}

} // namespace
