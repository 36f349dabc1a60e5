#pragma once

#include <QTableView>

// The leading columns of a grid drawn once more over the grid's left edge,
// so that they stay in place while the grid scrolls sideways. It shares the
// grid's model and selection, shows only the frozen columns, and scrolls up
// and down with the grid.
class TFrozenColumnsView : public QTableView {
    Q_OBJECT

public:
    // grid: the view it lies over (and its parent), with its model set.
    explicit TFrozenColumnsView(QTableView* grid);

    void SetFrozenCount(int count);
    int FrozenCount() const { return frozenCount_; }
    // Width of the frozen columns together.
    int FrozenWidth() const;

private:
    void ShowFrozenColumnsOnly();
    void FollowGridColumnWidth(int column, int oldWidth, int newWidth);
    void GiveGridColumnWidth(int column, int oldWidth, int newWidth);

    QTableView* grid_;
    int frozenCount_ = 0;
    bool followingGrid_ = false;
};
