/*
 * Formats a Count footer: the first run of '#' and '0' places in DisplayFormat becomes the row
 * count, zero-padded to as many digits as the run has '0's.
 */
#include "ColumnEh.h"

#include <algorithm>

namespace {

bool IsDigitPlace(QChar c)
{
    return c == u'#' || c == u'0';
}

} // namespace

QString TColumnFooterEh::Text(int rowCount) const
{
    if (ValueType != TFooterValueType::Count)
        return {};
    const qsizetype begin = std::find_if(DisplayFormat.begin(), DisplayFormat.end(), IsDigitPlace) - DisplayFormat.begin();
    // With no digit places, an empty format gives the bare count and any other is shown as literal
    // text.
    if (begin == DisplayFormat.size())
        return DisplayFormat.isEmpty() ? QString::number(rowCount) : DisplayFormat;
    qsizetype end = begin;
    int minimumDigits = 0;
    for (; end < DisplayFormat.size() && IsDigitPlace(DisplayFormat[end]); ++end)
        minimumDigits += DisplayFormat[end] == u'0' ? 1 : 0;
    // With "共#0条" and 7 rows: begin 1, end 3, one '0', so the result is "共7条"; "00" with 5 rows
    // gives "05".
    const QString digits = QStringLiteral("%1").arg(rowCount, minimumDigits, 10, QLatin1Char('0'));
    return DisplayFormat.left(begin) + digits + DisplayFormat.mid(end);
}
