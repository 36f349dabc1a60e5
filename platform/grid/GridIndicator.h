#pragma once

#include <QHeaderView>

// The narrow column at the left of a grid: one plain cell per row, the cell
// of the current row marked with an arrow.
class TGridIndicator : public QHeaderView {
    Q_OBJECT

public:
    explicit TGridIndicator(QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    bool IsCurrentRow(int row) const;
};
