#include "app/hazardChem.h"
#include "data/DataModule.h"
#include "platform/db/AdoQuery.h"
#include "platform/forms/ComboBox.h"
#include "support/ProgramWindows.h"
#include "support/SqliteCatalogue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The sample catalogue and 250 generated rows after it: more than 200 rows.
std::string Rows()
{
    return CatalogueSampleSql() + GeneratedRows(250, 1001);
}

class SearchPage : public testing::Test {
protected:
    // Defaults to stopping the start-up timer, so a test searches only when it asks to. program_
    // is declared before form_, so it is built first; form_ can then bind to the FormQorvan it
    // created.
    explicit SearchPage(bool stopTimer = true) : program_(Rows(), stopTimer), form_(*FormQorvan) {}

    TADOQuery& Query() { return *form_.ADOQuery1; }
    std::string Value(int row, const char* column)
    {
        // Reads the raw text of a cell by column name through FieldIndex, copied into a
        // std::string.
        return std::string(Query().Rows().Value(row, Query().FieldIndex(column)));
    }
    bool WaitForRows(int timeoutMs = 5000)
    {
        // Polls until the query is open; returns false if that takes longer than timeoutMs, so
        // callers ASSERT on it.
        return QTest::qWaitFor([this] { return Query().Active(); }, timeoutMs);
    }

    ProgramWindows program_;
    TFormQorvan& form_;
};

class SearchPageWithTimer : public SearchPage {
protected:
    // Passes false, so the 2000 ms timer keeps running and its first search happens during the
    // test.
    SearchPageWithTimer() : SearchPage(false) {}
};

TEST_F(SearchPageWithTimer, FirstSearchAboutTwoSecondsAfterStartShowsTheFirst200RowsById)
{
    EXPECT_TRUE(form_.Timer1->isActive());
    EXPECT_EQ(form_.Timer1->interval(), 2000);
    EXPECT_FALSE(Query().Active());
    // The 5000 ms wait covers the 2000 ms interval with room to spare.
    ASSERT_TRUE(WaitForRows());
    EXPECT_EQ(Query().RecordCount(), 200);
    EXPECT_EQ(Value(0, "id"), "1");
    EXPECT_EQ(Value(199, "id"), "1131"); // 69 sample rows (benzene twice), then 131 generated
    EXPECT_FALSE(form_.Timer1->isActive()) << "the timer fires once";
    EXPECT_TRUE(program_.messages.boxes.empty());
}

TEST_F(SearchPageWithTimer, CriteriaTypedBeforeTheTimerAreUsed)
{
    // The alias box and exact matching are set before the timer fires; the single row shows the
    // timer search reads the page as it stands.
    TypeText(form_.EditName2, QStringLiteral("醋酸"));
    form_.CheckBox1->setChecked(true);
    ASSERT_TRUE(WaitForRows());
    ASSERT_EQ(Query().RecordCount(), 1);
    EXPECT_EQ(Value(0, "name1"), "乙酸[含量＞80%]");
}

TEST_F(SearchPage, UntouchedPageReadsAsDesigned)
{
    const TSearchCriteria criteria = form_.ReadCriteria();
    // On an untouched page, the batch and "other" lists report index -1, while the hazard list
    // reports 0. IndexNo still reads "0".
    EXPECT_EQ(criteria.PiciIndex, -1);
    EXPECT_EQ(criteria.QtIndex, -1);
    EXPECT_EQ(criteria.DangTypesIndex, 0);
    EXPECT_EQ(criteria.DangTypesText, "不限定");
    EXPECT_EQ(criteria.IndexNo, "0");
    EXPECT_FALSE(criteria.ExactMatch);
    EXPECT_TRUE(criteria.Limit200);
    // The batch list shows its first text even though its index is -1.
    EXPECT_EQ(form_.ComboBoxPici->Text(), QStringLiteral("不限定"));
    EXPECT_EQ(form_.ComboBoxQt->count(), 9);
    // The ninth and last item of the second list is an empty text.
    EXPECT_EQ(form_.ComboBoxQt->itemText(8), QString());
    EXPECT_EQ(form_.ComboBoxDangTypes->count(), 32);
    EXPECT_EQ(form_.ComboBoxDangTypes->maxVisibleItems(), 25);
    EXPECT_FALSE(form_.ButtonSearch->isDefault());
    EXPECT_FALSE(form_.Button1->isDefault());
}

TEST_F(SearchPage, CaptionsAndListItemsAreTheDesignedTexts)
{
    // Byte for byte, the typos the design keeps included ("易制互").
    const std::pair<const QWidget*, const char*> captions[] = {
        {form_.Label1, "品名"},
        {form_.Label2, "别名"},
        {form_.Label3, "CAS号"},
        {form_.Label9, "易制毒制爆"},
        {form_.Label4, "重点监管批次"},
        {form_.Label7, "英文名 "},
        {form_.Label6, "危险性类别"},
        {form_.Label5, "危化目录序号"},
        {form_.ButtonSearch, "查找"},
        {form_.Button1, "清空"},
        {form_.CheckBox1, "名称精确匹配"},
        {form_.CheckBox2, "记录数量超过200条时默认仅显示前200条记录"},
    };
    // Compares each widget's "text" property as UTF-8 bytes and names the widget on failure.
    for (const auto& [widget, caption] : captions) {
        const QVariant text = widget->property("text");
        EXPECT_EQ(text.toString().toStdString(), caption) << widget->objectName().toStdString();
    }

    // Collects a list's item texts in order, so whole lists can be compared at once.
    auto items = [](const TComboBox* list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(list->itemText(i).toStdString());
        return texts;
    };
    const std::vector<std::string> pici{"不限定", "重点监管危险化学品", "首批重点监管危险化学品",
                                        "第二批重点监管危险化学品"};
    const std::vector<std::string> qt{"不限定",           "----------------",   "易制毒化学品",
                                      "第一类易制互化学品", "第二类易制毒化学品", "第三类易制毒化学品",
                                      "----------------", "易制爆化学品",       ""};
    const std::vector<std::string> dangTypes{
        "不限定",         "爆炸物",         "易燃气体",
        "易燃气溶胶",     "氧化性气体",     "加压气体",
        "易燃液体",       "易燃固体",       "自反应物质或混合物",
        "自燃液体",       "自燃固体",       "自热物质和混合物",
        "遇水放出易燃气体的物质和混合物", "氧化性液体", "氧化性固体",
        "有机过氧化物",   "急性毒性",       "急性毒性-经口",
        "急性毒性-吸入",  "急性毒性-经皮",  "皮肤腐蚀/刺激",
        "严重眼损伤/眼刺激", "呼吸或皮肤过敏", "生殖细胞突变性",
        "致癌性",         "生殖毒性",       "特异性靶器官系统毒性-一次接触",
        "特异性靶器官系统毒性-反复接触", "呼吸道刺激", "吸入危险",
        "危害水生环境-急性危害", "危害水生环境-长期危害"};
    EXPECT_EQ(items(form_.ComboBoxPici), pici);
    EXPECT_EQ(items(form_.ComboBoxQt), qt);
    EXPECT_EQ(items(form_.ComboBoxDangTypes), dangTypes);
}

TEST_F(SearchPage, EnterSearchesInTheSixCriteriaOnly)
{
    struct Target {
        QWidget* widget;
        bool searches;
    };
    // Of the eight targets, the six boxes and the hazard list's edit search on Enter; the edits of
    // the batch and "other" lists do not.
    const Target targets[] = {
        {form_.EditName1, true},           {form_.EditName2, true},
        {form_.EditCAS, true},             {form_.EditEngName, true},
        {form_.EditIndexNo, true},         {form_.ComboBoxDangTypes->lineEdit(), true},
        {form_.ComboBoxPici->lineEdit(), false}, {form_.ComboBoxQt->lineEdit(), false},
    };
    for (const Target& target : targets) {
        // Closing first means Active afterwards reflects only this target's keys.
        Query().Close();
        // Typing a letter and erasing it shows that an ordinary key does not search and leaves the
        // box as it was.
        QTest::keyClick(target.widget, Qt::Key_A);
        EXPECT_FALSE(Query().Active()) << "no key but Enter searches";
        QTest::keyClick(target.widget, Qt::Key_Backspace);
        PressEnter(target.widget);
        EXPECT_EQ(Query().Active(), target.searches) << target.widget->objectName().toStdString();
    }
    // Enter in the batch list's edit must not add its text as a new item.
    EXPECT_EQ(form_.ComboBoxPici->count(), 4) << "Enter adds no item";
    EXPECT_EQ(form_.ComboBoxDangTypes->count(), 32);
}

// The page shown and active, keys going where the user's keys go: to the
// widget that holds the focus after a click.
class SearchPageByKeyboard : public SearchPage {
protected:
    // Showing and activating the window gives real keyboard focus. The ASSERT ends the test if
    // activation fails. The counter records each click signal of the search button; the tests
    // expect Enter in the hazard list to reach the search through that signal exactly once.
    void SetUp() override
    {
        form_.show();
        form_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
        QObject::connect(form_.ButtonSearch, &QPushButton::clicked, [this] { ++searches_; });
    }
    void ClickInto(QWidget* control)
    {
        // Clicks 10 pixels in, half-way down, which lands in the editable part. The focus may then
        // belong to the control itself or to a child such as its line edit.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(10, control->height() / 2));
        ASSERT_TRUE(control->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == control);
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Sends the key to whichever widget holds the focus, as a real keyboard would.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    int searches_ = 0;
};

TEST_F(SearchPageByKeyboard, EnterInTheClosedHazardListSearchesWithWhatTheBoxShows)
{
    // set prepares the list after it has focus. index and text are what the list shows after
    // Enter; index -1 means typed text that equals no item. rows is the expected record count.
    struct Case {
        const char* name;
        std::function<void(TComboBox&)> set;
        Qt::KeyboardModifiers enterModifiers;
        int index;
        QString text;
        int rows;
    };
    const Case cases[] = {
        {"untouched", [](TComboBox&) {}, {}, 0, QStringLiteral("不限定"), 200},
        {"picked with the arrow keys", [](TComboBox&) { Press(Qt::Key_Down); }, {}, 1, QStringLiteral("爆炸物"), 3},
        {"typed", [](TComboBox& list) {
             list.lineEdit()->selectAll();
             TypeText(QApplication::focusWidget(), QStringLiteral("1.1项"));
         }, {}, -1, QStringLiteral("1.1项"), 3},
        {"keypad Enter", [](TComboBox&) {}, Qt::KeypadModifier, 0, QStringLiteral("不限定"), 200},
    };
    TComboBox& list = *form_.ComboBoxDangTypes;
    // Each case closes the query, resets the counter and clears the page, so each case starts from
    // the same state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Query().Close();
        searches_ = 0;
        form_.Button1->click();
        ClickInto(&list);
        c.set(list);
        // With the keypad modifier, the case sends Key_Enter; otherwise it sends Key_Return.
        Press(c.enterModifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, c.enterModifiers);
        EXPECT_EQ(searches_, 1);
        ASSERT_TRUE(Query().Active());
        EXPECT_EQ(Query().RecordCount(), c.rows);
        EXPECT_EQ(list.ItemIndex(), c.index);
        EXPECT_EQ(list.Text(), c.text);
    }
    EXPECT_EQ(list.count(), 32) << "Enter adds no item";
}

TEST_F(SearchPageByKeyboard, EnterInTheOpenHazardListSearchesOnceWithTheHighlightedItem)
{
    TComboBox& list = *form_.ComboBoxDangTypes;
    ClickInto(&list);
    // F4 opens the list's popup; the wait lets the view actually appear before keys are sent to
    // it.
    Press(Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.view()->isVisible(); }, 2000));
    Press(Qt::Key_Down); // 爆炸物
    Press(Qt::Key_Return);
    EXPECT_EQ(searches_, 1);
    ASSERT_TRUE(Query().Active());
    EXPECT_EQ(Query().RecordCount(), 3);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list.view()->isVisible(); }, 2000)) << "the list closes";
}

TEST_F(SearchPageByKeyboard, EnterInTheOtherTwoListsDoesNotSearch)
{
    // Down changes the item and both Enter keys are pressed, yet the search button's counter must
    // stay at zero for both lists.
    for (TComboBox* list : {form_.ComboBoxPici, form_.ComboBoxQt}) {
        ClickInto(list);
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
        Press(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(searches_, 0) << list->objectName().toStdString();
    }
    EXPECT_FALSE(Query().Active());
}

TEST_F(SearchPage, ChineseTextTypedIntoABoxFindsItsRows)
{
    // The expected three rows and their order are fixed by the sample catalogue.
    TypeText(form_.EditName1, QStringLiteral("氯酸"));
    PressEnter(form_.EditName1);
    ASSERT_EQ(Query().RecordCount(), 3);
    EXPECT_EQ(Value(0, "name1"), "高氯酸钾");
    EXPECT_EQ(Value(1, "name1"), "氯酸钾");
    EXPECT_EQ(Value(2, "name1"), "氯酸钠");
}

TEST_F(SearchPage, TypedListTextSelectsTheItemItEquals)
{
    TComboBox& list = *form_.ComboBoxDangTypes;
    // selectAll makes the typed text replace the current one. Typing an item's exact text selects
    // that item (index 1). Appending "类" makes the text match no item, so the index becomes -1.
    list.lineEdit()->selectAll();
    TypeText(list.lineEdit(), QStringLiteral("爆炸物"));
    EXPECT_EQ(list.ItemIndex(), 1);
    TypeText(list.lineEdit(), QStringLiteral("类"));
    EXPECT_EQ(list.ItemIndex(), -1);
    PressEnter(list.lineEdit());
    EXPECT_EQ(list.count(), 32);
    // A typed class that is no item: containment on the typed text.
    list.lineEdit()->selectAll();
    TypeText(list.lineEdit(), QStringLiteral("1.1项"));
    PressEnter(list.lineEdit());
    EXPECT_EQ(Query().RecordCount(), 3);
}

TEST_F(SearchPage, EnterInTheOpenHazardListSearchesWithTheHighlightedItem)
{
    TComboBox& list = *form_.ComboBoxDangTypes;
    // Opens the popup and moves its highlight directly, then sends Return to the view itself
    // rather than going through focus.
    list.showPopup();
    QAbstractItemView* view = list.view();
    view->setCurrentIndex(view->model()->index(1, 0)); // 爆炸物
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(Query().Active());
    EXPECT_EQ(Query().RecordCount(), 3);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }, 2000)) << "the list closes after the search";
}

TEST_F(SearchPage, ClearResetsTheCriteriaButNotTheCheckBoxesOrTheRows)
{
    // A search first, so the test can show that clearing keeps those rows.
    TypeText(form_.EditName1, QStringLiteral("苯"));
    PressEnter(form_.EditName1);
    const int rowsBefore = Query().RecordCount();
    form_.EditCAS->setText("x");
    form_.EditEngName->setText("y");
    form_.EditName2->setText("z");
    form_.EditIndexNo->setText("12");
    form_.ComboBoxPici->SetItemIndex(2);
    form_.ComboBoxQt->SetItemIndex(7);
    form_.ComboBoxDangTypes->lineEdit()->selectAll();
    TypeText(form_.ComboBoxDangTypes->lineEdit(), QStringLiteral("腐蚀"));
    form_.CheckBox1->setChecked(true);
    form_.CheckBox2->setChecked(false);

    // Clearing empties the texts and puts IndexNo back to "0". It sets all three lists to index 0,
    // not the -1 of a fresh page. Both check boxes keep the states set above.
    QTest::mouseClick(form_.Button1, Qt::LeftButton);

    const TSearchCriteria criteria = form_.ReadCriteria();
    EXPECT_EQ(criteria.Name1, "");
    EXPECT_EQ(criteria.Name2, "");
    EXPECT_EQ(criteria.CasNo, "");
    EXPECT_EQ(criteria.EngName, "");
    EXPECT_EQ(criteria.IndexNo, "0");
    EXPECT_EQ(criteria.PiciIndex, 0);
    EXPECT_EQ(criteria.QtIndex, 0);
    EXPECT_EQ(criteria.DangTypesIndex, 0);
    EXPECT_EQ(criteria.DangTypesText, "不限定");
    EXPECT_TRUE(criteria.ExactMatch);
    EXPECT_FALSE(criteria.Limit200);
    EXPECT_EQ(Query().RecordCount(), rowsBefore) << "clear alone keeps the rows of the last search";

    QTest::mouseClick(form_.ButtonSearch, Qt::LeftButton);
    // With the 200-row limit unticked and no conditions, every row comes back: the 69 sample rows
    // plus the 250 generated ones.
    EXPECT_EQ(Query().RecordCount(), 69 + 250) << "no condition, no limit";
}

TEST_F(SearchPage, SerialNumberThatIsNoNumberIsReportedAndLeftOut)
{
    form_.EditName1->setText(QStringLiteral("苯酚"));
    // "6O" ends in a letter, so it is no number. The whileShown hook records whether the query was
    // closed at the moment the message appeared.
    form_.EditIndexNo->setText("6O");
    bool closedWhileShown = false;
    program_.messages.whileShown = [&] { closedWhileShown = !Query().Active(); };
    PressEnter(form_.EditName1);
    // Pressing Enter twice gives two messages, one per search. Each time, the name search still
    // runs with the serial number left out.
    PressEnter(form_.EditName1);
    ASSERT_EQ(program_.messages.boxes.size(), 2u);
    EXPECT_EQ(program_.messages.boxes[0].text, QStringLiteral("序号必须是数字"));
    EXPECT_EQ(program_.messages.boxes[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(program_.messages.boxes[0].icon, TMessageIcon::Error);
    EXPECT_TRUE(closedWhileShown) << "the grid is empty while the message shows";
    EXPECT_EQ(Query().RecordCount(), 3) << "the product-name search runs after the message";
}

TEST_F(SearchPage, UnreachableDatabaseAtTheTimerIsReportedAndNoSearchRuns)
{
    // Moving the database file away makes connecting fail. The timer is started by hand because
    // this fixture stopped it.
    const std::string moved = program_.dsn.DatabasePath() + ".away";
    std::filesystem::rename(program_.dsn.DatabasePath(), moved);
    form_.Timer1->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !program_.messages.boxes.empty(); }, 5000));
    ASSERT_EQ(program_.messages.boxes.size(), 1u);
    EXPECT_EQ(program_.messages.boxes[0].text, QStringLiteral("数据库无法连接"));
    EXPECT_EQ(program_.messages.boxes[0].caption, QStringLiteral("消息"));
    EXPECT_EQ(program_.messages.boxes[0].icon, TMessageIcon::None);
    EXPECT_FALSE(Query().Active());
    EXPECT_FALSE(form_.Timer1->isActive());
    // Waiting past the 2000 ms interval shows the timer stays stopped after its failed run.
    QTest::qWait(2500);
    EXPECT_EQ(program_.messages.boxes.size(), 1u) << "the timer never fires again";

    // Once the file is back, a button search connects by itself and returns the default first 200
    // rows, with no new message.
    std::filesystem::rename(moved, program_.dsn.DatabasePath());
    QTest::mouseClick(form_.ButtonSearch, Qt::LeftButton);
    EXPECT_EQ(Query().RecordCount(), 200) << "a later search connects on its own";
    EXPECT_EQ(program_.messages.boxes.size(), 1u);
}

TEST_F(SearchPage, SearchBeforeTheTimerConnectsAndTheTimerSearchesAgain)
{
    // No connection exists until the first search; pressing Enter opens it.
    EXPECT_FALSE(DataModule1->ADOConnection1.Connected());
    TypeText(form_.EditName1, QStringLiteral("苯"));
    PressEnter(form_.EditName1);
    EXPECT_TRUE(DataModule1->ADOConnection1.Connected());
    const int rows = Query().RecordCount();
    form_.EditName1->clear();
    // Calls the timer handler directly, with the timer as sender. After the name box is cleared,
    // it searches with empty criteria; rows != 200 shows the earlier search really differed.
    form_.Timer1Timer(form_.Timer1);
    EXPECT_TRUE(program_.messages.boxes.empty());
    EXPECT_EQ(Query().RecordCount(), 200);
    EXPECT_NE(rows, 200);
}

TEST_F(SearchPage, FailedSearchReachesTheDefaultHandlerAndLeavesTheGridEmpty)
{
    // A database without the MSDS table: the statement is refused.
    SqliteQuery(program_.dsn.DatabasePath(), "DROP TABLE hazardous_chemicals_msds");
    QTest::mouseClick(form_.ButtonSearch, Qt::LeftButton);
    ASSERT_EQ(program_.messages.boxes.size(), 1u);
    EXPECT_EQ(program_.messages.boxes[0].caption, QStringLiteral("radoduv2015"));
    EXPECT_EQ(program_.messages.boxes[0].icon, TMessageIcon::Error);
    EXPECT_TRUE(program_.messages.boxes[0].text.contains(QStringLiteral("no such table: hazardous_chemicals_msds")))
        << program_.messages.boxes[0].text.toStdString();
    EXPECT_FALSE(Query().Active());
    // The failure leaves the page's criteria untouched, so IndexNo still reads "0".
    EXPECT_EQ(form_.EditIndexNo->text(), QStringLiteral("0")) << "the criteria stay";
}

} // namespace
