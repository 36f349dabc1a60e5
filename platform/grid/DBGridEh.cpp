/*
 * Builds a read-only table view over a TGridModel with three overlays kept in step: a
 * TGridIndicator as its vertical header, a TFrozenColumnsView lying over the left columns, and a
 * TGridFooter lying over the bottom of the data area. The data source's signals drive ReadDataSet
 * and FollowRecNo, which reload the model and move the grid's current row to the query's;
 * currentChanged writes the row back the other way. updateGeometries is where layout happens:
 * font, width and footer changes call it, and it places the overlays and shortens the vertical
 * range so the footer hides no row. Right clicks on every part end in RightClicked.
 */
#include "DBGridEh.h"

#include "platform/db/AdoQuery.h"
#include "platform/grid/FrozenColumnsView.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/GridIndicator.h"
#include "platform/grid/GridModel.h"

#include <QContextMenuEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

const int IndicatorWidth = 12;
// Rows and the footer are this much taller than the font's line height.
const int RowPadding = 3;

// Rows (title and footer too) are sized by the font's character height, as
// the classic grid sizes them, not by the face's line spacing: a CJK face
// with generous leading would otherwise cost the grid a third of its rows.
// The glyphs still fit.
int CharacterHeight(const QFont& font)
{
    // QFontInfo reports the pixel size of the font actually matched, so a font set in points also
    // yields a pixel height.
    return QFontInfo(font).pixelSize();
}

} // namespace

TDBGridEh::TDBGridEh(QWidget* parent)
    : QTableView(parent), model_(new TGridModel(this)), indicator_(new TGridIndicator(this))
{
    // The indicator takes the vertical header's place, so its sections are the rows and its width
    // is the indicator column's.
    setVerticalHeader(indicator_);
    indicator_->setFixedWidth(IndicatorWidth);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);

    // Made only after setModel, because the frozen view copies the grid's model and selection
    // model when it is built; earlier updateGeometries calls return early while frozen_ is null.
    frozen_ = new TFrozenColumnsView(this);
    // The viewport goes beneath the frozen view, so the frozen columns paint over the scrolled
    // ones.
    viewport()->stackUnder(frozen_);
    footer_ = new TGridFooter(this);
    // Stays hidden until LayOutOverlays finds a footer height above zero.
    footer_->hide();

    // One filter serves the three areas where rows show, for right clicks and presses.
    for (QWidget* area : {viewport(), frozen_->viewport(), indicator_->viewport()})
        area->installEventFilter(this);
    // A dragged column width changes the frozen width and the footer's cells, so the overlays are
    // laid out again and the footer repainted.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        footer_->update();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
    // Sets row heights from the starting font; later font changes arrive through changeEvent.
    UpdateRowHeight();
}

TDBGridEh::~TDBGridEh() = default;

// ---- data source and query

TADOQuery* TDBGridEh::DataSet() const
{
    // With no data source, or one already destroyed so that the QPointer reads null, there is no
    // query.
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

void TDBGridEh::SetDataSource(TDataSource* dataSource)
{
    // Drops every connection from the old source to this grid, so it no longer drives the grid.
    if (dataSource_)
        disconnect(dataSource_, nullptr, this, nullptr);
    dataSource_ = dataSource;
    if (dataSource_) {
        connect(dataSource_, &TDataSource::StateChanged, this, &TDBGridEh::ReadDataSet);
        connect(dataSource_, &TDataSource::RecordMoved, this, &TDBGridEh::FollowRecNo);
        // A destroyed source also triggers a reread, so the grid does not keep showing rows of a
        // query it can no longer reach.
        connect(dataSource_, &QObject::destroyed, this, &TDBGridEh::ReadDataSet);
    }
    // Reads at once, so the grid shows the new source's query, or none, without waiting for a
    // signal.
    ReadDataSet();
}

// The query opened or closed: show its rows anew, the query's current row
// (the first after an open) current in the grid too.
void TDBGridEh::ReadDataSet()
{
    model_->SetDataSet(DataSet());
    UpdateFooterCells();
    // After a reload the model's current index may not match the query; FollowRecNo moves it to
    // the query's row.
    FollowRecNo();
}

void TDBGridEh::FollowRecNo()
{
    const TADOQuery* query = DataSet();
    const int row = query ? query->RecNo() : -1;
    // Nothing happens without a query, for a negative RecNo, or when that row is already current;
    // the last case ends the round trip through currentChanged writing the same row back.
    if (row >= 0 && row != currentIndex().row())
        MakeRowCurrent(row);
}

void TDBGridEh::MakeRowCurrent(int row)
{
    // Out-of-range rows and a grid with no columns are ignored, so callers may pass -1 from a
    // miss.
    if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0)
        return;
    // Keeps the column the user was last in; clamping keeps it valid after the columns shrink,
    // e.g. column 5 with 3 columns gives column 2.
    const int column = std::clamp(currentColumn_, 0, model_->columnCount() - 1);
    // This selects the cell as well and triggers currentChanged, which writes the row to the
    // query.
    selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::ClearAndSelect);
}

void TDBGridEh::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // An invalid current index, as after a model reset, neither moves the query nor forgets the
    // remembered column.
    if (!current.isValid())
        return;
    currentColumn_ = current.column();
    // Any record move this causes comes back through FollowRecNo, which then finds the row already
    // current.
    if (TADOQuery* query = DataSet())
        query->SetRecNo(current.row());
}

// ---- settings

void TDBGridEh::SetColumns(std::vector<TColumnEh> columns)
{
    model_->SetColumns(std::move(columns));
    const std::vector<TColumnEh>& set = model_->Columns();
    // The widths are applied after the model has the columns, since a section must exist to take a
    // width.
    for (int column = 0; column < static_cast<int>(set.size()); ++column)
        setColumnWidth(column, set[column].Width);
    // New columns bring new footer patterns, and the model change may have lost the current index.
    UpdateFooterCells();
    FollowRecNo();
}

const std::vector<TColumnEh>& TDBGridEh::Columns() const
{
    return model_->Columns();
}

void TDBGridEh::SetFrozenCols(int count)
{
    frozen_->SetFrozenCount(count);
    footer_->SetFrozenCount(count);
    // The frozen view's width and visibility change with the count, so the overlays are placed
    // again.
    updateGeometries();
}

int TDBGridEh::FrozenCols() const
{
    return frozen_->FrozenCount();
}

void TDBGridEh::SetFooterRowCount(int count)
{
    // Only zero or one footer row is supported: 3 becomes 1 and -2 becomes 0.
    footerRowCount_ = std::clamp(count, 0, 1);
    updateGeometries();
}

void TDBGridEh::SetFooterColor(const QColor& color)
{
    footer_->SetColor(color);
}

void TDBGridEh::SetFooterFont(const QFont& font)
{
    footer_->setFont(font);
    // The footer's height follows its font through FooterHeight.
    updateGeometries();
}

void TDBGridEh::SetTitleFont(const QFont& font)
{
    horizontalHeader()->setFont(font);
    // The frozen titles share the font; their height is set to the grid's title height in
    // LayOutOverlays.
    frozen_->horizontalHeader()->setFont(font);
    // A 12-pixel title font gives a title row 15 pixels high.
    horizontalHeader()->setFixedHeight(CharacterHeight(font) + RowPadding);
    updateGeometries();
}

void TDBGridEh::SetEvenRowColor(const QColor& color)
{
    model_->SetEvenRowColor(color);
}

void TDBGridEh::SetPopupMenu(QMenu* menu)
{
    popupMenu_ = menu;
}

QString TDBGridEh::FooterText(int column) const
{
    return footer_->CellText(column);
}

QTableView* TDBGridEh::FrozenView() const
{
    return frozen_;
}

QWidget* TDBGridEh::FooterRow() const
{
    return footer_;
}

void TDBGridEh::UpdateFooterCells()
{
    const TADOQuery* query = DataSet();
    const bool open = query && query->Active();
    std::vector<TGridFooter::Cell> cells;
    for (const TColumnEh& column : model_->Columns())
        cells.push_back({open ? column.Footer.Text(query->RecordCount()) : QString(), column.Footer.Alignment});
    footer_->SetCells(std::move(cells));
}

void TDBGridEh::UpdateRowHeight()
{
    const int height = CharacterHeight(font()) + RowPadding;
    // The indicator is the grid's vertical header, so this sets the grid's row height; the frozen
    // view's rows must match it or they drift from the grid's rows.
    indicator_->setDefaultSectionSize(height);
    frozen_->verticalHeader()->setDefaultSectionSize(height);
    updateGeometries();
}

void TDBGridEh::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A font change, whether set or inherited, recalculates the row heights.
    if (event->type() == QEvent::FontChange)
        UpdateRowHeight();
}

// ---- right clicks and the pop-up menu

bool TDBGridEh::IsDataArea(const QObject* watched) const
{
    return watched == viewport() || watched == frozen_->viewport() || watched == indicator_->viewport();
}

int TDBGridEh::RowUnder(const QObject* watched, const QPoint& pos) const
{
    // In the indicator, logicalIndexAt gives the row at that height, or -1 below the last row.
    if (watched == indicator_->viewport())
        return indicator_->logicalIndexAt(pos);
    // The frozen view shares the model, so its row numbers are the grid's.
    const QTableView* view = watched == viewport() ? static_cast<const QTableView*>(this) : frozen_;
    return view->indexAt(pos).row();
}

void TDBGridEh::RightClicked(int row, const QPoint& globalPos)
{
    // A click below the rows (row -1) opens the menu without moving the current row.
    if (row >= 0)
        MakeRowCurrent(row);
    // The signal comes first, so handlers can adjust the menu before it opens; popup does not
    // block.
    emit PopupMenuRequested(globalPos);
    if (popupMenu_)
        popupMenu_->popup(globalPos);
}

bool TDBGridEh::eventFilter(QObject* watched, QEvent* event)
{
    if (IsDataArea(watched)) {
        if (event->type() == QEvent::ContextMenu) {
            const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            RightClicked(RowUnder(watched, menuEvent->pos()), menuEvent->globalPos());
            // Handled here, so the event does not also reach the grid's event() and open the menu
            // a second time.
            return true;
        }
        // Presses in the grid's own viewport go the usual way; the frozen view takes no focus
        // itself, so a press there gives focus to the grid.
        if (event->type() == QEvent::MouseButtonPress && watched != viewport()) {
            setFocus(Qt::MouseFocusReason);
            // The indicator cell selects its row with either button.
            if (watched == indicator_->viewport()) {
                MakeRowCurrent(RowUnder(watched, static_cast<QMouseEvent*>(event)->position().toPoint()));
                // Returned as handled, so the header does not also act on the press.
                return true;
            }
        }
    }
    return QTableView::eventFilter(watched, event);
}

// A context-menu request that reached the grid itself came from the title
// row, the footer or the corner: it opens the menu and leaves the current
// row.
bool TDBGridEh::event(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        RightClicked(-1, static_cast<QContextMenuEvent*>(event)->globalPos());
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

// ---- layout and scrolling

int TDBGridEh::FooterHeight() const
{
    // One pixel taller than a data row, e.g. 16 for a 12-pixel footer font; 0 with no footer row.
    return footerRowCount_ > 0 ? CharacterHeight(footer_->font()) + RowPadding + 1 : 0;
}

int TDBGridEh::DataAreaHeight() const
{
    // The viewport less the footer, never negative in a very small grid.
    return std::max(0, viewport()->height() - FooterHeight());
}

void TDBGridEh::updateGeometries()
{
    QTableView::updateGeometries();
    if (!frozen_)
        return; // still being made
    LayOutOverlays();
    // Runs after the base class, which sets a range for the whole viewport that this then
    // shortens.
    FitVerticalRangeAboveFooter();
}

// The frozen columns lie over the left of the data area, the footer over its
// bottom; the rows scroll between title and footer.
void TDBGridEh::LayOutOverlays()
{
    const QRect area = viewport()->geometry();
    // A hidden title row takes no height, so the frozen view then starts at the data area's top.
    const int titleHeight = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    if (frozen_->FrozenCount() > 0) {
        frozen_->horizontalHeader()->setFixedHeight(titleHeight);
        // Starts titleHeight above the data area so its own titles cover the grid's frozen titles;
        // it is no wider than the area.
        frozen_->setGeometry(area.left(), area.top() - titleHeight, std::min(frozen_->FrozenWidth(), area.width()),
                             titleHeight + DataAreaHeight());
        // Catches up with rows that scrolled while the frozen view was hidden.
        frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    }
    const int footerHeight = FooterHeight();
    footer_->setVisible(footerHeight > 0);
    if (footerHeight > 0) {
        // The footer reaches left over the indicator column as well.
        const int left = area.left() - (indicator_->isHidden() ? 0 : indicator_->width());
        footer_->setGeometry(left, area.top() + DataAreaHeight(), area.right() + 1 - left, footerHeight);
        footer_->raise();
    }
}

// The last row must be able to scroll up out from under the footer.
void TDBGridEh::FitVerticalRangeAboveFooter()
{
    // Without a footer the base class's range already fits the viewport.
    if (FooterHeight() == 0)
        return;
    const int visible = DataAreaHeight();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(visible);
    // E.g. rows totalling 300 pixels with 200 visible above the footer give a range of 0 to 100,
    // so the last row's bottom reaches the footer's top.
    bar->setRange(0, std::max(0, indicator_->length() - visible));
}

void TDBGridEh::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Indexes that are not of this grid's model are ignored.
    if (!index.isValid() || index.model() != model_)
        return;
    // Measured against DataAreaHeight, not the whole viewport, so a row under the footer counts as
    // out of view.
    ScrollRowIntoView(index.row(), hint);
    // A frozen column is always in view.
    if (index.column() >= frozen_->FrozenCount())
        ScrollColumnIntoView(index.column());
}

void TDBGridEh::ScrollRowIntoView(int row, ScrollHint hint)
{
    // The position is relative to the current scroll, so adding it to the bar's value gives the
    // target value.
    const int top = rowViewportPosition(row);
    const int bottom = top + rowHeight(row);
    const int visible = DataAreaHeight();
    QScrollBar* bar = verticalScrollBar();
    switch (hint) {
    case PositionAtTop:
        bar->setValue(bar->value() + top);
        break;
    case PositionAtBottom:
        bar->setValue(bar->value() + bottom - visible);
        break;
    case PositionAtCenter:
        bar->setValue(bar->value() + (top + bottom - visible) / 2);
        break;
    case EnsureVisible:
        // A row above the area moves to the top; one below scrolls just enough to show its bottom,
        // never past its top: top 190, bottom 210, visible 200 scrolls by 10.
        if (top < 0)
            bar->setValue(bar->value() + top);
        else if (bottom > visible)
            bar->setValue(bar->value() + std::min(top, bottom - visible));
        break;
    }
}

// Columns right of the frozen ones are in view between the frozen columns
// and the right edge.
void TDBGridEh::ScrollColumnIntoView(int column)
{
    const int left = columnViewportPosition(column);
    const int right = left + columnWidth(column);
    const int start = frozen_->FrozenWidth();
    const int end = viewport()->width();
    QScrollBar* bar = horizontalScrollBar();
    // A column partly under the frozen ones scrolls back by the overlap, e.g. left 50 with a
    // frozen width of 80 moves the bar back 30.
    if (left < start)
        bar->setValue(bar->value() + left - start);
    else if (right > end)
        bar->setValue(bar->value() + std::min(left - start, right - end));
}
