#pragma once

#include <QFont>
#include <QString>

#include <optional>
#include <string>

// What a column's footer cell shows.
enum class TFooterValueType { None, Count };

// The footer cell of one grid column.
struct TColumnFooterEh {
    TFooterValueType ValueType = TFooterValueType::None;
    // A number pattern: literal text around one run of digit places, where
    // "0" is a digit always shown and "#" one shown only where needed; so
    // "共#0条" gives "共", the count in decimal digits, "条".
    QString DisplayFormat;
    Qt::Alignment Alignment = Qt::AlignLeft;

    // The cell's text for a data set that holds rowCount rows.
    QString Text(int rowCount) const;
};

// One column of a TDBGridEh: which result column it shows, and how.
struct TColumnEh {
    std::string FieldName; // found in the result without regard to letter case
    QString Title;
    int Width = 64; // pixels
    Qt::Alignment Alignment = Qt::AlignLeft;      // of the cells
    Qt::Alignment TitleAlignment = Qt::AlignLeft; // of the title
    std::optional<QFont> Font;                    // the grid's own font where unset
    TColumnFooterEh Footer;
};
