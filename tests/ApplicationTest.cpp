/*
 * Tests the application object: CreateForm builds forms and modules in call order, the first one
 * made becomes the main window, and destroying the application destroys them in reverse order and
 * empties their global references. Failures at start-up and in handlers appear as error boxes. The
 * global events vector is the shared log. Constructors, destructors and a timer append to it, the
 * fixture's SetUp clears it, and each test compares it with an expected sequence.
 * MessageBoxRecorder captures the boxes so their text, caption and icon can be checked.
 */
#include "app/hazardChem.h"
#include "data/DataModule.h"
#include "platform/db/AdoQuery.h"
#include "platform/forms/Application.h"
#include "platform/system/ExceptionGuard.h"
#include "platform/system/Exceptions.h"
#include "support/CatalogueDsn.h"
#include "support/Recorders.h"

#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Shared by every type below. SetUp clears it, and the start-up test clears it again for each
// case, so a check only sees the current run.
std::vector<std::string> events;

struct FirstForm;
struct SecondModule;
// Global references handed to CreateForm. The constructors read them, so the log shows whether
// CreateForm sets a reference before the object is built. The expected log shows First already set
// while FirstForm is being built.
FirstForm* First = nullptr;
SecondModule* Second = nullptr;

// Forms that note, while they are built and destroyed, what exists.
struct FirstForm : QWidget {
    FirstForm() { events.push_back(std::string("build first; First ") + (First ? "set" : "empty") + ", Second " + (Second ? "set" : "empty")); }
    ~FirstForm() override { events.push_back("destroy first"); }
};
struct SecondModule {
    SecondModule() { events.push_back(std::string("build second; Second ") + (Second ? "set" : "empty")); }
    ~SecondModule() { events.push_back("destroy second"); }
};
struct FailingForm : QWidget {
    // Throws from its constructor, so CreateForm has to clear the reference it was given.
    FailingForm() { throw Exception("the form description can't be read"); }
};

// argv storage lives in the fixture so the pointers given to TApplication stay valid for the whole
// test. argv_ ends with a null entry.
class ApplicationObject : public testing::Test {
protected:
    void SetUp() override { events.clear(); }
    int argc_ = 1;
    char name_[8] = "qorvans";
    char* argv_[2] = {name_, nullptr};
};

TEST_F(ApplicationObject, CreatesInOrderAndDestroysTheLastCreatedFirst)
{
    {
        TApplication application(argc_, argv_);
        application.CreateForm(First);
        application.CreateForm(Second);
        EXPECT_EQ(application.MainForm(), First) << "the first form made is the main window";
        // A non-null junk value, so the check below proves CreateForm wrote nullptr rather than
        // leaving the reference untouched. The test never dereferences it.
        FailingForm* failing = reinterpret_cast<FailingForm*>(1);
        EXPECT_THROW(application.CreateForm(failing), Exception);
        EXPECT_EQ(failing, nullptr) << "a reference is empty again where building fails";
    }
    // Second, made last, is destroyed first. The failed form adds nothing to the log.
    EXPECT_EQ(events, (std::vector<std::string>{"build first; First set, Second empty", "build second; Second set",
                                                "destroy second", "destroy first"}));
    EXPECT_EQ(First, nullptr);
    EXPECT_EQ(Second, nullptr);
}

TEST_F(ApplicationObject, QueryFindsItsConnectionWhenTheDataModuleComesAndLosesItWhenItGoes)
{
    CatalogueDsn dsn;
    TApplication application(argc_, argv_);
    // The form is made while DataModule1 is still empty, so its query starts without a connection.
    // Making the module afterwards must attach it.
    application.CreateForm(FormQorvan);
    EXPECT_EQ(DataModule1, nullptr);
    EXPECT_EQ(FormQorvan->ADOQuery1->Connection(), nullptr);
    application.CreateForm(DataModule1);
    EXPECT_EQ(FormQorvan->ADOQuery1->Connection(), &DataModule1->ADOConnection1);
    EXPECT_FALSE(DataModule1->ADOConnection1.Connected()) << "closed when it is made";
    EXPECT_FALSE(DataModule1->AppPath.empty());
    EXPECT_EQ(DataModule1->AppPath.back(), '/');
    // Stopped so its handler does not run while the test drives the form.
    FormQorvan->Timer1->stop();

    QTest::mouseClick(FormQorvan->ButtonSearch, Qt::LeftButton);
    EXPECT_EQ(FormQorvan->ADOQuery1->RecordCount(), 69);

    // Taken before the delete because FormQorvan outlives the module.
    TADOQuery* query = FormQorvan->ADOQuery1.get();
    // Deleting the module must clear the query's connection pointer before the connection object
    // goes, so the query keeps no dangling pointer.
    delete DataModule1;
    DataModule1 = nullptr;
    EXPECT_EQ(query->Connection(), nullptr) << "detached before the connection goes";
}

// A main window whose timer, started as the window is made, notes each
// event; it would fire while a box's event loop runs.
struct TimedForm : QWidget {
    TimedForm()
    {
        // Parented to the form, so it goes with it. Interval 0 fires at the first pass of any
        // event loop, including a message box's. The empty log in the start-up test therefore
        // shows the form was gone before any loop ran.
        auto* timer = new QTimer(this);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [] { events.push_back("timer"); });
        timer->start();
    }
};
TimedForm* Timed = nullptr;

template <typename Thrown>
struct ThrowingModule {
    // Throws whatever Thrown is. The test uses a std::runtime_error subclass and a plain struct to
    // reach both kinds of message.
    ThrowingModule() { throw Thrown(); }
};
struct NotStd {};
struct StdError : std::runtime_error {
    StdError() : std::runtime_error("the data module can't be made") {}
};

TEST_F(ApplicationObject, StartUpFailureShowsTheErrorAndEndsWithExitCode1WithoutRunningAHandler)
{
    struct Case {
        std::function<void()> createSecond;
        QString shown;
    };
    // The std::exception case shows its what() text. The plain struct carries no text, so the
    // fixed "Unknown exception" is expected.
    const Case cases[] = {
        {[] { ThrowingModule<StdError>* module = nullptr; Application->CreateForm(module); },
         QStringLiteral("the data module can't be made")},
        {[] { ThrowingModule<NotStd>* module = nullptr; Application->CreateForm(module); },
         QStringLiteral("Unknown exception")},
    };
    for (const Case& c : cases) {
        events.clear();
        MessageBoxRecorder messages;
        messages.whileShown = [] { QTest::qWait(100); }; // the user reads the box
        // Timed is made first and would be the main window. The second CreateForm throws, so Run
        // is never reached and RunProgram returns 1.
        const int code = RunProgram(argc_, argv_, [&] {
            Application->CreateForm(Timed);
            c.createSecond();
            Application->Run();
        });
        EXPECT_EQ(code, 1);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text, c.shown);
        EXPECT_EQ(messages.boxes[0].caption, QStringLiteral("radoduv2015"));
        EXPECT_EQ(messages.boxes[0].icon, TMessageIcon::Error);
        EXPECT_EQ(events, std::vector<std::string>{}) << "no handler of the main window ran";
        EXPECT_EQ(Timed, nullptr);
    }
}

TEST(DefaultExceptionHandler, ShowsTheMessageCaptionedWithTheTitleAndTheProgramGoesOn)
{
    MessageBoxRecorder messages;
    struct Case {
        std::string thrown;
        QString shown;
    };
    // A full stop is added to the first and last texts. The text already ending in a stop and the
    // bracketed message are expected unchanged.
    const Case cases[] = {
        {"ADOQuery1: Field 'html_file' not found", QStringLiteral("ADOQuery1: Field 'html_file' not found.")},
        {"ends with a stop.", QStringLiteral("ends with a stop.")},
        {"[SQLite]no such column: x (1)", QStringLiteral("[SQLite]no such column: x (1)")},
        {"数据库错误", QStringLiteral("数据库错误.")},
    };
    for (const Case& c : cases)
        Guard([&] { throw EDatabaseError(c.thrown); });
    // Abort raises a silent exception that Guard absorbs without a box, so the box count stays
    // equal to the number of cases.
    Guard([] { Abort(); });
    ASSERT_EQ(messages.boxes.size(), std::size(cases)) << "the silent abort shows nothing";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(messages.boxes[i].text, cases[i].shown);
        EXPECT_EQ(messages.boxes[i].caption, QStringLiteral("radoduv2015"));
        EXPECT_EQ(messages.boxes[i].icon, TMessageIcon::Error);
    }
}

TEST(DefaultExceptionHandler, GuardsEveryHandlerOfTheWindow)
{
    CatalogueDsn dsn;
    MessageBoxRecorder messages;
    // Built without a data module, so ADOQuery1 has no connection.
    TFormQorvan form;
    form.Timer1->stop();
    // No data module: the query has no connection, and the search fails.
    QTest::mouseClick(form.ButtonSearch, Qt::LeftButton);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, QStringLiteral("ADOQuery1: Missing Connection or ConnectionString."));
    // The failed open leaves the query inactive. The guard turned the exception into the single
    // box instead of letting it escape the click.
    EXPECT_FALSE(form.ADOQuery1->Active());
}

} // namespace
