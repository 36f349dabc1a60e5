#pragma once

#include "platform/grid/ColumnEh.h"

#include <QAbstractTableModel>
#include <QColor>

#include <vector>

class TADOQuery;

// The rows of a query as a read-only table, one model column per grid
// column. Cells are read from the query's rows when a view asks for them;
// nothing is copied.
class TGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TGridModel(QObject* parent = nullptr);

    void SetColumns(std::vector<TColumnEh> columns);
    const std::vector<TColumnEh>& Columns() const { return columns_; }
    // Reads the query anew (or none): its rows and the result column each
    // grid column shows. Call whenever the query opens or closes.
    void SetDataSet(const TADOQuery* dataSet);
    void SetEvenRowColor(const QColor& color);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void FindFields();
    QVariant CellText(int row, int column) const;

    const TADOQuery* dataSet_ = nullptr;
    std::vector<TColumnEh> columns_;
    std::vector<int> fields_; // result column of each grid column, or RowSet::NoColumn
    int rowCount_ = 0;
    QColor evenRowColor_;
};
