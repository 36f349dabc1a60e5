#include "FrozenColumnsView.h"

#include "platform/grid/FrozenTitles.h"

#include <algorithm>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

TFrozenColumnsView::TFrozenColumnsView(QTableView* grid) : QTableView(grid), grid_(grid)
{
    setHorizontalHeader(new TFrozenTitles(this));
    setModel(grid->model());
    QItemSelectionModel* own = selectionModel();
    setSelectionModel(grid->selectionModel());
    delete own;

    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(grid->selectionMode());
    setSelectionBehavior(grid->selectionBehavior());
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);

    // A reset of the model shows every column again where their number
    // changed: hide the scrolled ones anew each time.
    connect(model(), &QAbstractItemModel::modelReset, this, &TFrozenColumnsView::ShowFrozenColumnsOnly);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, &TFrozenColumnsView::FollowGridColumnWidth);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TFrozenColumnsView::GiveGridColumnWidth);
    // Rows scroll together while the frozen columns are shown; a hidden view
    // keeps its last size, and its range must not hold the grid back.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!isHidden())
            verticalScrollBar()->setValue(value);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!isHidden())
            grid_->verticalScrollBar()->setValue(value);
    });
    hide();
}

void TFrozenColumnsView::SetFrozenCount(int count)
{
    frozenCount_ = std::max(0, count);
    ShowFrozenColumnsOnly();
}

void TFrozenColumnsView::ShowFrozenColumnsOnly()
{
    // Showing a column again gives it back its old width for a moment: that
    // width must not reach the grid.
    followingGrid_ = true;
    const int columns = model()->columnCount();
    for (int column = 0; column < columns; ++column) {
        setColumnHidden(column, column >= frozenCount_);
        if (column < frozenCount_)
            setColumnWidth(column, grid_->columnWidth(column));
    }
    followingGrid_ = false;
    setVisible(frozenCount_ > 0 && columns > 0);
}

int TFrozenColumnsView::FrozenWidth() const
{
    const int frozen = std::min(frozenCount_, model()->columnCount());
    int width = 0;
    for (int column = 0; column < frozen; ++column)
        width += grid_->columnWidth(column);
    return width;
}

void TFrozenColumnsView::FollowGridColumnWidth(int column, int, int newWidth)
{
    if (column < frozenCount_)
        setColumnWidth(column, newWidth);
}

void TFrozenColumnsView::GiveGridColumnWidth(int column, int, int newWidth)
{
    if (column < frozenCount_ && !followingGrid_)
        grid_->setColumnWidth(column, newWidth);
}
