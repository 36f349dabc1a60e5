/*
 * Runs one statement on a fresh statement handle and copies its whole result into a RowSet as
 * text. ExecuteAndFetch first binds the parameters and executes the statement, then describes the
 * columns to get their names and sizes. It fetches row by row in one of two ways. When
 * canGetBoundData is true, every column is bound to a slice of one shared buffer, and only values
 * that were cut short are read again with SQLGetData. Otherwise every value is read with
 * SQLGetData alone. Long values reach the RowSet in pieces through AppendPiece and EndValue. The
 * statement handle is freed when ExecuteAndFetch returns or throws.
 */
#include "OdbcStatement.h"

#include "platform/db/OdbcHandle.h"
#include "platform/db/OdbcLibrary.h"

#include <algorithm>
#include <cstring>

namespace {

// Bound column buffers: wide enough for the column's declared size in UTF-8
// (up to four bytes a character), within these bounds. Longer values are
// read again with SQLGetData, so the cap only trades memory for calls.
constexpr SQLLEN MinColumnBuffer = 64;
constexpr SQLLEN MaxColumnBuffer = 1024;

struct Column {
    std::string name;
    SQLULEN size = 0;
};

// Keeps the bound value and its length alive until the statement has run.
struct BoundParameter {
    // The driver reads the value and length through pointers into these fields when the statement
    // executes, not when it is bound.
    std::string text;
    SQLINTEGER integer = 0;
    // Serves as both the buffer length and the indicator. It holds the text's byte count, or 0 for
    // an integer; 0 isn't SQL_NULL_DATA, so no value is sent as NULL.
    SQLLEN length = 0;
};

void BindParameter(const OdbcHandle& statement, SQLUSMALLINT number, const TParameterValue& value,
                   BoundParameter& bound)
{
    SQLRETURN result;
    if (const auto* text = std::get_if<std::string>(&value)) {
        bound.text = *text;
        bound.length = static_cast<SQLLEN>(bound.text.size());
        // The explicit length means the text needs no terminator. An empty text is declared with
        // column size 1 rather than 0.
        result = Odbc().BindParameter(statement.Get(), number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                      std::max<SQLULEN>(bound.text.size(), 1), 0, bound.text.data(),
                                      bound.length, &bound.length);
    } else {
        bound.integer = std::get<std::int32_t>(value);
        bound.length = 0;
        result = Odbc().BindParameter(statement.Get(), number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                      &bound.integer, 0, &bound.length);
    }
    statement.Check(result, "The search value could not be bound.");
}

std::vector<Column> DescribeColumns(const OdbcHandle& statement)
{
    SQLSMALLINT count = 0;
    statement.Check(Odbc().NumResultCols(statement.Get(), &count), "The result could not be described.");
    // One entry per result column; ODBC numbers the columns from 1 in the calls below.
    std::vector<Column> columns(count);
    for (SQLUSMALLINT i = 0; i < count; ++i) {
        // A longer name is cut to fit by the driver, which Check accepts as a success with
        // information.
        SQLCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        statement.Check(Odbc().DescribeCol(statement.Get(), i + 1, name, sizeof name, &nameLength, &type,
                                           &columns[i].size, &digits, &nullable),
                        "The result could not be described.");
        columns[i].name = reinterpret_cast<char*>(name);
    }
    return columns;
}

std::vector<std::string> NamesOf(const std::vector<Column>& columns)
{
    std::vector<std::string> names;
    for (const Column& column : columns)
        names.push_back(column.name);
    return names;
}

// Reads the whole value of one column of the current row into rows.
void GetWholeValue(const OdbcHandle& statement, SQLUSMALLINT column, RowSet& rows)
{
    // Each call fills at most 8191 bytes of text, since SQL_C_CHAR writes a terminator into the
    // last byte.
    char piece[8192];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN result =
            Odbc().GetData(statement.Get(), column, SQL_C_CHAR, piece, sizeof piece, &indicator);
        // Nothing of the value is left to read. Whatever was gathered so far, possibly nothing,
        // becomes the cell.
        if (result == SQL_NO_DATA)
            break;
        statement.Check(result, "A value of the result could not be read.");
        // A NULL is a cell of its own and needs no EndValue.
        if (indicator == SQL_NULL_DATA) {
            rows.AppendNull();
            return;
        }
        // The piece was truncated and more follows. Example: a value of 20000 bytes arrives as
        // 8191, 8191 and 3618 bytes; the first two are taken here and the last below. With
        // SQL_NO_TOTAL, the piece's length is found from its terminator.
        if (result == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof piece))) {
            rows.AppendPiece(std::string_view(piece, strnlen(piece, sizeof piece - 1)));
            continue;
        }
        // The last piece. The indicator is what remained of the value, capped to what the buffer
        // held.
        rows.AppendPiece(std::string_view(piece, std::min<SQLLEN>(indicator, sizeof piece - 1)));
        break;
    }
    rows.EndValue();
}

bool FetchRow(const OdbcHandle& statement)
{
    const SQLRETURN result = Odbc().Fetch(statement.Get());
    if (result == SQL_NO_DATA)
        return false;
    statement.Check(result, "A row of the result could not be fetched.");
    return true;
}

// Every column bound to a buffer of its own; only values that don't fit are
// read a second time.
void FetchBound(const OdbcHandle& statement, const std::vector<Column>& columns, RowSet& rows)
{
    std::vector<SQLLEN> widths, offsets;
    SQLLEN total = 0;
    for (const Column& column : columns) {
        // A declared size above the cap isn't multiplied. Example: size 10 wants 41 bytes (four
        // per character plus the terminator) and gets 64; size 200 gets 801; size 300 would want
        // 1201 and gets 1024.
        const SQLLEN wanted = column.size > SQLULEN(MaxColumnBuffer) ? MaxColumnBuffer : SQLLEN(column.size) * 4 + 1;
        widths.push_back(std::clamp(wanted, MinColumnBuffer, MaxColumnBuffer));
        offsets.push_back(total);
        total += widths.back();
    }
    // One buffer holds all columns, each at its offset. The buffer and indicators are sized before
    // binding and never grown while bound. Example: declared sizes 10 and 300 give widths 64 and
    // 1024, offsets 0 and 64, and 1088 bytes in all.
    std::vector<char> buffer(total);
    std::vector<SQLLEN> indicators(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        statement.Check(Odbc().BindCol(statement.Get(), SQLUSMALLINT(i + 1), SQL_C_CHAR, &buffer[offsets[i]],
                                       widths[i], &indicators[i]),
                        "A column of the result could not be bound.");

    while (FetchRow(statement)) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // An indicator equal to the width also means truncation, because the terminator took
            // one byte of the buffer.
            const SQLLEN indicator = indicators[i];
            if (indicator == SQL_NULL_DATA)
                rows.AppendNull();
            else if (indicator == SQL_NO_TOTAL || indicator >= widths[i])
                GetWholeValue(statement, SQLUSMALLINT(i + 1), rows);
            else
                rows.AppendValue(std::string_view(&buffer[offsets[i]], indicator));
        }
    }
}

void FetchUnbound(const OdbcHandle& statement, const std::vector<Column>& columns, RowSet& rows)
{
    while (FetchRow(statement)) {
        // Columns are read in ascending order, which ODBC requires for SQLGetData unless a driver
        // allows any order.
        for (std::size_t i = 0; i < columns.size(); ++i)
            GetWholeValue(statement, SQLUSMALLINT(i + 1), rows);
    }
}

} // namespace

RowSet ExecuteAndFetch(SQLHDBC connection, bool canGetBoundData, int queryTimeout, const std::string& sql,
                       const std::vector<TParameterValue>& parameters)
{
    OdbcHandle statement(SQL_HANDLE_STMT, connection);
    // Neither attribute's result is checked, so a driver that refuses them still runs the
    // statement. An integer attribute travels in the pointer argument itself.
    Odbc().SetStmtAttr(statement.Get(), SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
    Odbc().SetStmtAttr(statement.Get(), SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(queryTimeout)), 0);
    // Sized once, before binding: the driver keeps pointers into each element until execution, and
    // a resize would move them.
    std::vector<BoundParameter> bound(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i)
        BindParameter(statement, SQLUSMALLINT(i + 1), parameters[i], bound[i]);
    // SQL_NTS has the driver find the length from the terminator of c_str().
    statement.Check(Odbc().ExecDirect(statement.Get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                                      SQL_NTS),
                    "The statement could not be run.");
    const std::vector<Column> columns = DescribeColumns(statement);
    RowSet rows(NamesOf(columns));
    if (canGetBoundData)
        FetchBound(statement, columns, rows);
    else
        FetchUnbound(statement, columns, rows);
    return rows;
}
