#pragma once

#include "platform/grid/ColumnEh.h"
#include "platform/grid/DataSource.h"

#include <QMenu>
#include <QPointer>
#include <QTableView>

#include <vector>

class TADOQuery;
class TFrozenColumnsView;
class TGridFooter;
class TGridIndicator;
class TGridModel;

// A read-only grid over the rows of the query of a data source: a title row,
// an indicator column marking the current row, the configured columns (their
// widths the user can drag), and an optional footer row kept in view below
// the data rows. No cell can be edited. The grid's current row is the
// query's current row, in both directions; after each open it is the first.
// While the query is closed the grid shows its titles, no rows and an empty
// footer. Configured by calls after construction.
class TDBGridEh : public QTableView {
    Q_OBJECT

public:
    explicit TDBGridEh(QWidget* parent = nullptr);
    ~TDBGridEh() override;

    void SetDataSource(TDataSource* dataSource);
    TDataSource* DataSource() const { return dataSource_; }

    void SetColumns(std::vector<TColumnEh> columns);
    const std::vector<TColumnEh>& Columns() const;

    // The first count columns stay in place while the grid scrolls sideways;
    // the indicator column is not counted.
    void SetFrozenCols(int count);
    int FrozenCols() const;

    // 0: no footer; 1: one footer row.
    void SetFooterRowCount(int count);
    int FooterRowCount() const { return footerRowCount_; }
    void SetFooterColor(const QColor& color);
    void SetFooterFont(const QFont& font);
    void SetTitleFont(const QFont& font);
    // Background of rows 2, 4, 6, ... (counted from 1); the others keep the
    // grid's base colour.
    void SetEvenRowColor(const QColor& color);

    // Opened, without blocking, by a right click anywhere in the grid.
    void SetPopupMenu(QMenu* menu);
    QMenu* PopupMenu() const { return popupMenu_; }

    // A column's footer text: empty while the query is closed.
    QString FooterText(int column) const;
    QTableView* FrozenView() const;
    QWidget* FooterRow() const;

signals:
    // A right click in the grid. A clicked data row is the current row by
    // now; the pop-up menu, if any, opens right after.
    void PopupMenuRequested(const QPoint& globalPos);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    TADOQuery* DataSet() const;
    void ReadDataSet();
    void FollowRecNo();
    void MakeRowCurrent(int row);
    void RightClicked(int row, const QPoint& globalPos);
    int RowUnder(const QObject* watched, const QPoint& pos) const;
    bool IsDataArea(const QObject* watched) const;
    void UpdateRowHeight();
    void UpdateFooterCells();
    void LayOutOverlays();
    void FitVerticalRangeAboveFooter();
    int FooterHeight() const;
    int DataAreaHeight() const;
    void ScrollRowIntoView(int row, ScrollHint hint);
    void ScrollColumnIntoView(int column);

    TGridModel* model_;
    TGridIndicator* indicator_;
    TFrozenColumnsView* frozen_ = nullptr; // made once the model is set
    TGridFooter* footer_ = nullptr;
    QPointer<TDataSource> dataSource_;
    QPointer<QMenu> popupMenu_;
    int footerRowCount_ = 0;
    int currentColumn_ = 0;
};
