#pragma once

#include <QHeaderView>

// The title row of the frozen columns. Its last title is never the end of the
// grid's title row, so it is drawn with the border that separates it from the
// next title (a style leaves that border off the last title of a header).
class TFrozenTitles : public QHeaderView {
public:
    explicit TFrozenTitles(QWidget* parent = nullptr);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};
