// The rows of a result as the query holds them: every cell reads back as it
// was appended, whatever blocks and chunks its text and its place fall into.
#include "platform/db/RowSet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Cell = std::optional<std::string>; // nullopt is NULL

constexpr std::size_t Block = 64 * 1024; // the size of a text block
constexpr std::size_t Chunk = 4096;      // cells per chunk

std::vector<std::string> Columns(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("c" + std::to_string(i));
    return names;
}

void Append(RowSet& rows, const Cell& cell)
{
    if (cell)
        rows.AppendValue(*cell);
    else
        rows.AppendNull();
}

void ExpectHolds(const RowSet& rows, const std::vector<Cell>& cells)
{
    const int columns = rows.ColumnCount();
    ASSERT_EQ(rows.RowCount(), static_cast<int>(cells.size()) / columns);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
        SCOPED_TRACE("cell " + std::to_string(i));
        ASSERT_EQ(rows.IsNull(row, column), !cells[i].has_value());
        if (cells[i]) {
            ASSERT_EQ(rows.Value(row, column), *cells[i]);
            ASSERT_NE(rows.Value(row, column).data(), nullptr) << "an empty text must stay apart from NULL";
        }
    }
}

std::vector<Cell> Numbered(std::size_t count, std::size_t width = 0)
{
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < count; ++i) {
        std::string text = std::to_string(i);
        text.resize(std::max(width, text.size()), char('a' + i % 26));
        cells.push_back(i % 7 == 3 ? Cell() : Cell(text));
    }
    return cells;
}

struct Case {
    const char* name;
    int columns;
    std::vector<Cell> cells;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back({"empty text and NULL", 2, {Cell(""), Cell(), Cell(), Cell(""), Cell("x"), Cell("")}});
    // 100-byte texts: the 656th no longer fits the rest of the first block.
    cases.push_back({"texts across the block boundary", 3, Numbered(3 * 700, 100)});
    // A text that fills the block's rest exactly, then one more byte.
    std::vector<Cell> exact{Cell(std::string(Block - 10, 'p')), Cell(std::string(10, 'q')), Cell("r"), Cell()};
    cases.push_back({"a block filled to its last byte", 2, exact});
    cases.push_back({"the chunk boundary of cells", 1, Numbered(Chunk * 2 + 1)});
    cases.push_back({"chunk boundary inside a row", 13, Numbered(13 * 640)});
    std::vector<Cell> big{Cell("before"), Cell(std::string(Block, 'x')), Cell(std::string(Block + 1, 'y')),
                          Cell(std::string(3 * Block + 5, 'z')), Cell("after"), Cell(), Cell(std::string(Block - 1, 'w')),
                          Cell("")};
    cases.push_back({"cells of 64 KiB and beyond", 4, big});
    return cases;
}

TEST(RowSetTest, EveryCellReadsBackAsAppended)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        RowSet rows(Columns(c.columns));
        std::size_t text = 0;
        for (const Cell& cell : c.cells) {
            Append(rows, cell);
            text += cell ? cell->size() : 0;
        }
        ExpectHolds(rows, c.cells);
        EXPECT_EQ(rows.TextBytes(), text);
        EXPECT_EQ(rows.CellBytes(), 8 * c.cells.size());
    }
}

TEST(RowSetTest, ValueInPiecesIsOneCell)
{
    RowSet rows(Columns(2));
    rows.AppendValue(std::string(Block - 3, 'a'));
    rows.AppendPiece("12");
    rows.AppendPiece("345");
    rows.EndValue();
    rows.AppendPiece("");
    rows.EndValue();
    rows.AppendNull();
    ExpectHolds(rows, {Cell(std::string(Block - 3, 'a')), Cell("12345"), Cell(""), Cell()});
}

TEST(RowSetTest, MovedFromIsEmptyAndBothFillOnAfterTheMove)
{
    const std::vector<Cell> first = Numbered(2 * 3000, 40); // several blocks and chunks
    RowSet source(Columns(2));
    for (const Cell& cell : first)
        Append(source, cell);

    RowSet moved(std::move(source));
    EXPECT_EQ(source.RowCount(), 0);
    EXPECT_EQ(source.ColumnCount(), 0);
    EXPECT_EQ(source.TextBytes(), 0u);
    ExpectHolds(moved, first);

    std::vector<Cell> more = first;
    for (const Cell& cell : Numbered(2 * 2100, 40)) {
        Append(moved, cell);
        more.push_back(cell);
    }
    ExpectHolds(moved, more);

    // The emptied set takes new columns and rows of its own.
    source = RowSet(Columns(1));
    for (const Cell& cell : {Cell("again"), Cell(), Cell(std::string(Block + 7, 'n'))})
        Append(source, cell);
    ExpectHolds(source, {Cell("again"), Cell(), Cell(std::string(Block + 7, 'n'))});
    ExpectHolds(moved, more);

    RowSet assigned;
    assigned = std::move(moved);
    EXPECT_EQ(moved.RowCount(), 0);
    ExpectHolds(assigned, more);
}

} // namespace
