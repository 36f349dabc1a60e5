/*
 * Holds a result's cells as 8-byte references into text blocks. Store copies each non-empty text
 * to the free end of the last block, or into a new block. PushCell files the reference in
 * fixed-size chunks, row after row. Value and IsNull find a cell at row times the column count
 * plus column. Empty texts and NULLs take no block space. A value arriving in pieces gathers in
 * pending_ until EndValue stores it.
 */
#include "RowSet.h"

#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <utility>

namespace {

// Example: cell 5000 is entry 904 of chunk 1.
constexpr std::size_t CellsPerChunk = 4096;
// Offsets are 32 bits wide.
constexpr std::uint64_t OffsetLimit = std::uint64_t(1) << 32;

// What an empty text reads as: not null, as a text read from a database is.
const char EmptyText[] = "";

} // namespace

RowSet::RowSet(std::vector<std::string> columnNames) : columnNames_(std::move(columnNames)) {}

RowSet::RowSet(RowSet&& other)
{
    *this = std::move(other);
}

// What is left behind is empty and owns no block it could write into.
RowSet& RowSet::operator=(RowSet&& other)
{
    columnNames_ = std::exchange(other.columnNames_, {});
    blocks_ = std::exchange(other.blocks_, {});
    nextOffset_ = std::exchange(other.nextOffset_, 0);
    blockFree_ = std::exchange(other.blockFree_, 0);
    textBytes_ = std::exchange(other.textBytes_, 0);
    cellChunks_ = std::exchange(other.cellChunks_, {});
    cellCount_ = std::exchange(other.cellCount_, 0);
    pending_ = std::exchange(other.pending_, {});
    return *this;
}

int RowSet::RowCount() const
{
    // Only complete rows are counted: 7 cells under 3 columns make 2 rows.
    return columnNames_.empty() ? 0 : static_cast<int>(cellCount_ / columnNames_.size());
}

int RowSet::ColumnIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < columnNames_.size(); ++i) {
        const std::string& column = columnNames_[i];
        // Where names repeat, the first match wins.
        if (column.size() == name.size() && strncasecmp(column.data(), name.data(), name.size()) == 0)
            return static_cast<int>(i);
    }
    return NoColumn;
}

bool RowSet::IsNull(int row, int column) const
{
    return CellAt(Cell(row, column)).length & NullFlag;
}

std::string_view RowSet::Value(int row, int column) const
{
    const CellRef cell = CellAt(Cell(row, column));
    if (cell.length & NullFlag)
        return std::string_view();
    // An empty text points at EmptyText, so its data isn't null, unlike the default view returned
    // for NULL.
    if (cell.length == 0)
        return std::string_view(EmptyText, 0);
    return std::string_view(TextAt(cell.offset), cell.length);
}

RowSet::CellRef RowSet::Store(std::string_view text)
{
    if (text.empty())
        return CellRef{0, 0};
    // The top bit of the length is the NULL mark, so a length must stay below it.
    if (text.size() >= NullFlag)
        throw Exception("A value of the result is too long to be held.");
    // This is also true for the first text, while blockFree_ is still 0.
    if (text.size() > blockFree_)
        StartBlock(std::max(BlockSize, text.size()));
    std::memcpy(TextAt(nextOffset_), text.data(), text.size());
    const CellRef stored{static_cast<std::uint32_t>(nextOffset_), static_cast<std::uint32_t>(text.size())};
    nextOffset_ += text.size();
    blockFree_ -= text.size();
    textBytes_ += text.size();
    return stored;
}

// The new block begins at the next free slot; the rest of the last block
// stays unused.
void RowSet::StartBlock(std::size_t size)
{
    // Example: a text of 100000 bytes gets a block of that size spanning 2 slots, and the next
    // block starts at the slot after both.
    const std::size_t slots = (size + BlockSize - 1) / BlockSize;
    // Keeps every offset within 32 bits, which allows at most 65536 slots.
    if ((blocks_.size() + slots) * BlockSize > OffsetLimit)
        throw Exception("The result is too large to be held in memory.");
    nextOffset_ = blocks_.size() * BlockSize;
    blocks_.emplace_back(new char[size]); // not zeroed: every byte used is written first
    blocks_.resize(blocks_.size() + slots - 1);
    blockFree_ = size;
}

void RowSet::PushCell(CellRef cell)
{
    if (cellCount_ % CellsPerChunk == 0)
        cellChunks_.emplace_back(new CellRef[CellsPerChunk]);
    cellChunks_.back()[cellCount_ % CellsPerChunk] = cell;
    ++cellCount_;
}

RowSet::CellRef RowSet::CellAt(std::size_t cell) const
{
    return cellChunks_[cell / CellsPerChunk][cell % CellsPerChunk];
}

void RowSet::AppendValue(std::string_view value)
{
    PushCell(Store(value));
}

void RowSet::EndValue()
{
    // pending_ is copied into the blocks, then cleared for the next value.
    AppendValue(pending_);
    pending_.clear();
}

void RowSet::AppendNull()
{
    PushCell(CellRef{0, NullFlag});
}
