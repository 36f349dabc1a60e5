#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

class QTableView;

// The footer row of a grid: one cell under each column, kept in view below
// the data rows. Its cells follow the columns' widths and sideways scrolling;
// the cells of the frozen leading columns stay in place.
class TGridFooter : public QWidget {
    Q_OBJECT

public:
    struct Cell {
        QString Text;
        Qt::Alignment Alignment = Qt::AlignLeft;
    };

    // view: the grid whose columns the cells follow; it is also the parent.
    explicit TGridFooter(QTableView* view);

    void SetCells(std::vector<Cell> cells);
    QString CellText(int column) const;
    void SetFrozenCount(int count);
    void SetColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintCell(QPainter& painter, const QRect& rect, int column) const;
    int IndicatorWidth() const;
    QColor GridLineColor() const;

    QTableView* view_;
    std::vector<Cell> cells_;
    int frozenCount_ = 0;
    QColor color_;
};
