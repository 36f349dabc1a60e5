/*
 * Checks the main form built by ProgramWindows on the sample catalogue: its texts, fonts, grid
 * columns, anchored layout, design positions and tab order. The fixture makes a new ProgramWindows
 * for each test and keeps a reference to the form in FormQorvan. Tests that need real geometry or
 * focus show the window and wait until it is exposed or active. The rest read design values from
 * the hidden widgets. Searches are started by clicking ButtonSearch.
 */
#include "app/hazardChem.h"
#include "platform/db/AdoQuery.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/grid/DBGridEh.h"
#include "support/ProgramWindows.h"
#include "support/SqliteCatalogue.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MainWindow : public testing::Test {
protected:
    // Members are initialised in declaration order, not in the order of this list. program_ is
    // declared first, so it is built before FormQorvan is dereferenced.
    MainWindow() : program_(CatalogueSampleSql()), form_(*FormQorvan) {}

    ProgramWindows program_;
    TFormQorvan& form_;
};

// Splits on '\n' only. An empty memo gives one empty string, and a trailing newline gives a last
// empty element.
QStringList Lines(const QPlainTextEdit* memo)
{
    return memo->toPlainText().split(QLatin1Char('\n'));
}

TEST_F(MainWindow, FrameShowsItsTexts)
{
    EXPECT_EQ(form_.windowTitle(), QStringLiteral("Velmoran V1.0.0.0"));
    // ASSERT so that tabText(1) is never asked of a control with fewer pages.
    ASSERT_EQ(form_.PageControl1->count(), 2);
    EXPECT_EQ(form_.PageControl1->tabText(0), QStringLiteral("危险化学品(含2828类)、易制毒、易制爆、易制毒、易制爆化学品查询"));
    EXPECT_EQ(form_.PageControl1->tabText(1), QStringLiteral(" 附录"));
    EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheet1) << "the search page comes first";

    EXPECT_EQ(form_.N1->title(), QStringLiteral("帮助"));
    // ASSERT guards the actions()[0] access below.
    ASSERT_EQ(form_.N1->actions().size(), 2);
    EXPECT_EQ(form_.N1->actions()[0], form_.N2);
    EXPECT_EQ(form_.N2->text(), QStringLiteral("关于软件"));
    EXPECT_EQ(form_.N3->text(), QStringLiteral("使用说明"));
    // Only the Help menu sits on the bar.
    EXPECT_EQ(form_.MainMenu1->actions().size(), 1);

    const QStringList memo3{
        QStringLiteral("注："),
        QStringLiteral("1.A型稀释剂是指与有机过氧化物相容、沸点不低于150℃的有机液体。A型稀释剂可用来对所有有机过氧化物进行退敏。"),
        QStringLiteral("2.B型稀释剂是指与有机过氧化物相容、沸点低于150℃但不低于60℃、闪点不低于5℃的有机液体。B型稀释剂可用来对所有有机过氧化物进行退敏，但沸点必须"),
        QStringLiteral("至少比50千克包件的自加速分解温度高60℃。"),
        QStringLiteral("3.条目2828，闪点高于35℃，但不超过60℃的液体如果在持续燃烧性试验中得到否定结果，不作为易燃液体管理。"),
        QStringLiteral("4.本表所列英文名为化学品的常用英文名。命名是按国际纯粹化学和应用化学联合会（IUPAC）推荐使用的命名原则进行的。"),
        QStringLiteral("5.危险性分类说明"),
        QStringLiteral("（1）根据《化学品分类和标签规范》系列标准和现有数据，对化学品进行物理危险、健康危害和环境危害分类，限于目前掌握的数据资源，难以包括该化学品"),
        QStringLiteral("所有危险和危害特性类别，企业可以根据实际掌握的数据补充化学品的其他危险性类别。"),
        QStringLiteral("（2）化学品的危险性分类限定在《目录》危险化学品确定原则规定的危险和危害特性类别内，化学品还可能具有确定原则之外的危险和危害特性类别。"),
        QStringLiteral("（3）分类信息表中标记“*”的类别，是指在有充分依据的条件下，该化学品可以采用更严格的类别。例如，序号498“1,3-二氯-2-丙醇”，分类为“急性毒性"),
        QStringLiteral("-经口,类别3*”，如果有充分依据，可分类为更严格的“急性毒性-经口,类别2”。"),
        QStringLiteral("（4）对于危险性类别为“加压气体”的危险化学品，根据充装方式选择液化气体、压缩气体、冷冻液化气体或溶解气体。"),
    };
    // Joined and compared as std::string, so a failure prints both whole texts.
    EXPECT_EQ(Lines(form_.Memo3).join(QLatin1Char('\n')).toStdString(), memo3.join(QLatin1Char('\n')).toStdString());
    const QStringList memo5 = Lines(form_.Memo5);
    ASSERT_EQ(memo5.size(), 3);
    EXPECT_EQ(memo5[0], QStringLiteral("一、MSDS查看方法：右键单击，选择“查看MSDS资料”。"));
    // The middle line must begin with exactly four blanks: four must match and a fifth must not.
    EXPECT_TRUE(memo5[1].startsWith(QStringLiteral("    ")) && !memo5[1].startsWith(QStringLiteral("     ")));
    EXPECT_EQ(memo5[2], QStringLiteral("二、凡未有序号的化学品表示未列入危险化学品录录（2015版）。"));

    const auto panels = form_.StatusBar1->findChildren<QLabel*>();
    // The first panel's text is checked here; the second panel is checked only through its width
    // in later tests.
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(panels[0]->text(), QStringLiteral("radoduv2015  、易制毒化学品、易制爆化学品名录"));
}

TEST_F(MainWindow, FontsAreTheDesignedOnes)
{
    // Every font checked here is the Song family. The lambda tags each failure with the widget's
    // objectName.
    auto expectFont = [](const QWidget* widget, int pixels, bool bold) {
        EXPECT_EQ(widget->font().family(), QStringLiteral("宋体")) << widget->objectName().toStdString();
        EXPECT_EQ(widget->font().pixelSize(), pixels) << widget->objectName().toStdString();
        EXPECT_EQ(widget->font().bold(), bold) << widget->objectName().toStdString();
    };
    expectFont(&form_, 15, false);
    expectFont(form_.EditName1, 15, false);
    expectFont(form_.Memo3, 13, false);
    expectFont(form_.Memo5, 16, true);
    expectFont(form_.Label10, 24, true);
    // Of the widgets checked, only Label10 is underlined.
    EXPECT_TRUE(form_.Label10->font().underline());
}

// QFontInfo reports the face the font system actually matched, which can differ from the family
// asked for.
TEST_F(MainWindow, SongFontResolvesToAFaceThatTellsLettersFromDigits)
{
    // Noto Serif CJK draws "l", "1", "I" and "O", "0" apart, and Chinese in
    // the Song style.
    for (const QFont& font : {form_.DBGridEh1->font(), form_.font(), form_.Memo3->font(), form_.Memo5->font()})
        EXPECT_EQ(QFontInfo(font).family().toStdString(), "Noto Serif CJK SC") << font.toString().toStdString();
}

TEST_F(MainWindow, GridRowsTakeTheCharacterHeightNotTheFacesLeading)
{
    // The face's line spacing (21 px at 15 px) would cost the grid four of
    // its thirteen rows at the design size; rows are 15 + 3 px, the title
    // row too.
    form_.ButtonSearch->click();
    const TDBGridEh& grid = *form_.DBGridEh1;
    EXPECT_EQ(grid.rowHeight(0), 18);
    EXPECT_EQ(grid.horizontalHeader()->height(), 18);
    // Leaves room at the bottom of the viewport for a footer row as tall as a data row, plus one
    // pixel.
    const int footerTop = grid.viewport()->height() - grid.rowHeight(0) - 1;
    int wholeRows = 0;
    // Counts the rows that end at or above footerTop; a row cut by the footer does not count. With
    // 18 px rows, 13 rows end at 234 and a 14th would end at 252, so footerTop must lie between
    // 234 and 251.
    while (grid.rowViewportPosition(wholeRows) + grid.rowHeight(wholeRows) <= footerTop)
        ++wholeRows;
    EXPECT_EQ(wholeRows, 13);
}

TEST_F(MainWindow, StatusBarAndMenuBarWriteInTheSystemFont)
{
    const auto panels = form_.StatusBar1->findChildren<QLabel*>();
    for (const QWidget* widget : {static_cast<const QWidget*>(form_.MainMenu1), static_cast<const QWidget*>(panels[0]),
                                  static_cast<const QWidget*>(panels[1])}) {
        // QApplication::font(widget) is the default font for the widget's class. These parts must
        // keep it and not take the form's Song font.
        const QFont system = QApplication::font(widget);
        EXPECT_EQ(widget->font().family().toStdString(), system.family().toStdString())
            << widget->metaObject()->className();
        EXPECT_EQ(widget->font().pointSizeF(), system.pointSizeF()) << widget->metaObject()->className();
        // They must also resolve to another face than the Song texts do.
        EXPECT_NE(QFontInfo(widget->font()).family().toStdString(), "Noto Serif CJK SC");
    }
}

TEST_F(MainWindow, ResultsGridColumnsAreTheDesignedOnes)
{
    TDBGridEh& grid = *form_.DBGridEh1;
    QTest::mouseClick(form_.ButtonSearch, Qt::LeftButton);
    // ASSERT so that row 0 exists for the cell checks below.
    ASSERT_TRUE(form_.ADOQuery1->Active());
    const QAbstractItemModel& model = *grid.model();
    struct Column {
        const char* field;
        const char* title;
        int width;
        Qt::Alignment cells;
        Qt::Alignment titleAlignment;
        int fontPixels; // in the cells; all in the Song font
    };
    const Qt::Alignment centre = Qt::AlignHCenter, left = Qt::AlignLeft;
    const Column columns[] = {
        {"index_id", "危化目录序号", 102, centre, centre, 15},
        {"name1", "品名", 188, left, centre, 15},
        {"name2", "别名", 134, left, centre, 15},
        {"name_eng", "英文名", 87, left, centre, 15},
        {"cas", "CAS号", 110, centre, centre, 15},
        {"dangtypes", "危险性类别", 202, left, centre, 13},
        {"specialadmin", "其它特殊监管", 203, left, left, 13},
        {"remarks", "备注", 89, centre, centre, 15},
    };
    ASSERT_EQ(model.columnCount(), int(std::size(columns)));
    for (int i = 0; i < model.columnCount(); ++i) {
        const Column& c = columns[i];
        SCOPED_TRACE(c.field);
        EXPECT_EQ(model.headerData(i, Qt::Horizontal).toString().toStdString(), c.title);
        EXPECT_EQ(grid.columnWidth(i), c.width);
        const QModelIndex cell = model.index(0, i);
        // Only the horizontal bits are compared; the vertical alignment is not checked.
        EXPECT_EQ(Qt::Alignment(model.data(cell, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask, c.cells);
        EXPECT_EQ(Qt::Alignment(model.headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
                      Qt::AlignHorizontal_Mask,
                  c.titleAlignment);
        const QVariant ownFont = model.data(cell, Qt::FontRole);
        // A cell without its own FontRole is drawn in the grid's font, so that font is the one
        // that counts. dangtypes and specialadmin use 13 px, the others 15 px.
        const QFont font = ownFont.isValid() ? ownFont.value<QFont>() : grid.font();
        EXPECT_EQ(font.family().toStdString(), "宋体");
        EXPECT_EQ(font.pixelSize(), c.fontPixels);
        EXPECT_FALSE(font.bold());
        // The displayed text of row 0 must equal the query's raw value for the same field.
        EXPECT_EQ(model.data(cell).toString().toStdString(),
                  form_.ADOQuery1->Rows().Value(0, form_.ADOQuery1->FieldIndex(c.field)));
    }
    for (const QWidget* part : {static_cast<const QWidget*>(grid.horizontalHeader()), static_cast<const QWidget*>(grid.FooterRow())}) {
        EXPECT_EQ(part->font().family().toStdString(), "宋体");
        EXPECT_EQ(part->font().pixelSize(), 15);
    }
    // The first four columns, up to the English name, stay frozen. The frozen view shows exactly
    // those and hides the rest.
    EXPECT_EQ(grid.FrozenCols(), 4);
    for (int i = 0; i < model.columnCount(); ++i)
        EXPECT_EQ(grid.FrozenView()->isColumnHidden(i), i >= 4) << i;
}

// Distances of a control to the right and bottom edges of the search page.
QSize GapsToEnd(const QWidget* control)
{
    // geometry().right() is left + width - 1, hence the extra -1. For example, a 1,150 px page and
    // a control ending at 1,123 give 1150 - 1123 - 1 = 26.
    const QWidget* page = control->parentWidget();
    return QSize(page->width() - control->geometry().right() - 1, page->height() - control->geometry().bottom() - 1);
}

TEST_F(MainWindow, ResizingKeepsTheAnchoredDistances)
{
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    // Resizes and layout act only on an exposed window; the short waits let pending layout events
    // run.
    QTest::qWait(50);
    const QSize start = form_.size();
    const auto panels = form_.StatusBar1->findChildren<QLabel*>();

    // The zero delta checks the start size; the negative delta shrinks the window below the design
    // size.
    for (const QSize delta : {QSize(0, 0), QSize(100, 80), QSize(-300, -200)}) {
        form_.resize(start + delta);
        QTest::qWait(50);
        // The grid stretches with the page; the notes keep their size and
        // their distance to the left and bottom edges.
        EXPECT_EQ(form_.DBGridEh1->pos(), QPoint(8, 112));
        // The grid keeps its left and top position and its gaps to the right and bottom, so it
        // grows or shrinks by exactly the delta.
        EXPECT_EQ(GapsToEnd(form_.DBGridEh1), QSize(26, 252));
        EXPECT_EQ(form_.Memo3->geometry().size(), QSize(1057, 145));
        EXPECT_EQ(form_.Memo3->x(), 48);
        EXPECT_EQ(GapsToEnd(form_.Memo3).height(), 27);
        EXPECT_EQ(form_.Memo5->geometry().size(), QSize(825, 65));
        EXPECT_EQ(form_.Memo5->x(), 64);
        EXPECT_EQ(GapsToEnd(form_.Memo5).height(), 171);
        EXPECT_EQ(panels[0]->width(), 350);
        EXPECT_EQ(form_.StatusBar1->height(), 33);
        EXPECT_EQ(form_.StatusBar1->width(), form_.width());
    }
    // Measured after the loop's last resize, then the window widens by 120 px with no change in
    // height.
    const int panel2 = panels[1]->width();
    form_.resize(form_.size() + QSize(120, 0));
    QTest::qWait(50);
    EXPECT_EQ(panels[1]->width(), panel2 + 120) << "panel 2 reaches the right end";
}

TEST_F(MainWindow, HasNoSizeLimits)
{
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    // Both sizes are smaller than the design positions (ButtonSearch starts at x 1,000), so any
    // minimum size would show here.
    for (const QSize size : {QSize(400, 300), QSize(300, 200)}) {
        form_.resize(size);
        QTest::qWait(50);
        EXPECT_EQ(form_.width(), size.width());
        EXPECT_EQ(form_.height(), size.height());
    }
    const auto panels = form_.StatusBar1->findChildren<QLabel*>();
    EXPECT_EQ(panels[0]->width(), 350) << "panel 1 keeps its width, clipped by the window's edge";
}

TEST_F(MainWindow, DesignPositions)
{
    // Geometries are relative to the search page and are read at the design size, without showing
    // the form.
    EXPECT_EQ(form_.ButtonSearch->geometry(), QRect(1000, 16, 105, 41));
    EXPECT_EQ(form_.Button1->geometry(), QRect(1000, 72, 105, 28));
    EXPECT_EQ(form_.EditName1->geometry(), QRect(112, 20, 185, 23));
    EXPECT_EQ(form_.ComboBoxQt->geometry(), QRect(848, 16, 129, 23));
    EXPECT_EQ(form_.CheckBox2->geometry(), QRect(304, 88, 337, 17));
    EXPECT_EQ(form_.Label10->pos(), QPoint(224, 80));
    EXPECT_EQ(form_.Label8->pos(), QPoint(264, 120));
}

TEST_F(MainWindow, TabOrderOfTheSearchPage)
{
    form_.show();
    form_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
    // Focus is set on expected[0] by hand; each later entry is where one Tab press must land.
    const QWidget* expected[] = {form_.DBGridEh1,   form_.EditName1,   form_.EditName2,         form_.EditCAS,
                                 form_.ButtonSearch, form_.CheckBox1,   form_.Memo3,             form_.ComboBoxPici,
                                 form_.EditEngName, form_.EditIndexNo, form_.ComboBoxDangTypes, form_.ComboBoxQt,
                                 form_.Button1,     form_.Memo5,       form_.CheckBox2};
    form_.DBGridEh1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form_.DBGridEh1);
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        // Tab goes to whichever widget has the focus now, so the walk follows the real focus
        // chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focus = QApplication::focusWidget();
        // An editable list takes the focus in its line edit.
        EXPECT_TRUE(focus == expected[i] || focus->parentWidget() == expected[i])
            << "after " << expected[i - 1]->objectName().toStdString() << " comes "
            << focus->objectName().toStdString();
    }
}

} // namespace
