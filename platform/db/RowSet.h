#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Every row of a result, held in memory: the column names and, row by row,
// each cell as text or NULL. The texts are packed into large blocks and each
// cell is 8 bytes (where its text lies, its length, a NULL flag), so that a
// result of many rows costs little more than its text, and filling it never
// moves what it already holds. All the text of one set is at most 4 GiB.
class RowSet {
public:
    static constexpr int NoColumn = -1;

    explicit RowSet(std::vector<std::string> columnNames = {});
    // What is moved from is left empty, and can be filled again.
    RowSet(RowSet&& other);
    RowSet& operator=(RowSet&& other);

    const std::vector<std::string>& ColumnNames() const { return columnNames_; }
    int ColumnCount() const { return static_cast<int>(columnNames_.size()); }
    int RowCount() const;
    // The column of that name, compared without regard to ASCII letter case.
    int ColumnIndex(std::string_view name) const;

    bool IsNull(int row, int column) const;
    // Empty for a NULL cell.
    std::string_view Value(int row, int column) const;

    // Filling, cell by cell and row by row.
    void AppendValue(std::string_view value);
    void AppendNull();
    // A cell that arrives in pieces: AppendPiece any number of times, then
    // EndValue.
    void AppendPiece(std::string_view piece) { pending_.append(piece); }
    void EndValue();
    std::size_t TextBytes() const { return textBytes_; }
    // What the cells themselves take, beside their text.
    std::size_t CellBytes() const { return cellCount_ * sizeof(CellRef); }

private:
    // Where a cell's text lies: its offset in the blocks taken as one run of
    // BlockSize slots (a text longer than a block takes a block of its own,
    // spanning as many slots), and its length. The top bit of the length
    // marks NULL.
    struct CellRef {
        std::uint32_t offset;
        std::uint32_t length;
    };
    static constexpr std::uint32_t NullFlag = 0x80000000u;
    // Each holds a few hundred rows; beyond that the sizes hardly matter.
    static constexpr std::size_t BlockSize = 64 * 1024;

    std::size_t Cell(int row, int column) const { return std::size_t(row) * columnNames_.size() + column; }
    // Copies the text into the current block, or a new one where it doesn't
    // fit, and returns where it now lies.
    CellRef Store(std::string_view text);
    void StartBlock(std::size_t size);
    void PushCell(CellRef cell);
    CellRef CellAt(std::size_t cell) const;
    // Where the text at offset lies in its block.
    char* TextAt(std::uint64_t offset) const { return blocks_[offset / BlockSize].get() + offset % BlockSize; }

    std::vector<std::string> columnNames_;
    // One entry per slot: a block's first slot owns it, the further slots of
    // a long text's block are empty.
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::uint64_t nextOffset_ = 0; // the free end of the last block
    std::size_t blockFree_ = 0;    // and its size
    std::size_t textBytes_ = 0;
    // The cells, row after row, in chunks of fixed size: a vector's regrowth
    // would copy every cell into fresh memory each time, which at a million
    // cells cost more than the fetch itself.
    std::vector<std::unique_ptr<CellRef[]>> cellChunks_;
    std::size_t cellCount_ = 0;
    std::string pending_; // a value arriving in pieces
};
