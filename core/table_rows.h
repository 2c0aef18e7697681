// The rows of a result table, with every cell text kept in one text.
//
// A scan of a large ledger reports tens of thousands of pairs of six cells each; as separate
// strings each would be an allocation made, faulted in, copied into the export and freed on its
// own. Here a cell is the stretch of the text up to its end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory/huge_pages.h"

namespace tessaline {

// Walks positions of a sequence, giving what its owner's Get makes of each: the cells of a row,
// the rows of a table.
template <typename Owner, typename Value, Value (Owner::*Get)(std::size_t) const>
class PositionIterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;

    PositionIterator() = default;
    PositionIterator(const Owner* owner, std::size_t position)
        : owner_(owner), position_(position) {}
    Value operator*() const { return (owner_->*Get)(position_); }
    PositionIterator& operator++() { return ++position_, *this; }
    PositionIterator operator++(int) { return {owner_, position_++}; }
    bool operator==(const PositionIterator& other) const { return position_ == other.position_; }

  private:
    const Owner* owner_ = nullptr;
    std::size_t position_ = 0;
};

class TableRows {
    std::string_view cellText(std::size_t cell) const {
        const std::size_t begin = cell == 0 ? 0 : cellEnds_[cell - 1];
        return std::string_view(text_).substr(begin, cellEnds_[cell] - begin);
    }

  public:
    // One row's cells as views; valid while the rows live unchanged.
    class Row {
      public:
        using Iterator = PositionIterator<TableRows, std::string_view, &TableRows::cellText>;

        Row(const TableRows* rows, std::size_t firstCell, std::size_t endCell)
            : rows_(rows), firstCell_(firstCell), endCell_(endCell) {}
        std::size_t size() const { return endCell_ - firstCell_; }
        bool empty() const { return size() == 0; }
        std::string_view operator[](std::size_t column) const {
            return rows_->cellText(firstCell_ + column);
        }
        std::string_view front() const { return (*this)[0]; }
        std::string_view back() const { return (*this)[size() - 1]; }
        Iterator begin() const { return {rows_, firstCell_}; }
        Iterator end() const { return {rows_, endCell_}; }
        // Copies of the cells.
        std::vector<std::string> strings() const { return {begin(), end()}; }
        bool operator==(const std::vector<std::string>& cells) const;

      private:
        const TableRows* rows_;
        std::size_t firstCell_;
        std::size_t endCell_;
    };

    TableRows() = default;
    TableRows(std::initializer_list<std::initializer_list<std::string_view>> rows);
    TableRows& operator=(std::initializer_list<std::initializer_list<std::string_view>> rows);

    std::size_t size() const { return rowEnds_.size(); }
    bool empty() const { return rowEnds_.empty(); }
    Row operator[](std::size_t row) const {
        return {this, row == 0 ? 0 : rowEnds_[row - 1], rowEnds_[row]};
    }
    // The same, raising std::out_of_range past the last row.
    Row at(std::size_t row) const;

    using Iterator = PositionIterator < TableRows, Row, &TableRows::operator[]>;
    Row front() const { return (*this)[0]; }
    Row back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    // Room for this many rows, cells and bytes of text in all.
    void reserve(std::size_t rows, std::size_t cells, std::size_t textBytes);

    // Writes one row straight into the table's text, piece by piece and cell by cell. The room
    // for the row is made once, where appending each of a row's dozen pieces checked the room
    // and called a copy; a row longer than the room made still fits. Rows are written one at a
    // time, each closed by end().
    class RowWriter {
      public:
        RowWriter(TableRows& rows, std::size_t roomBytes) : rows_(rows), at_(rows.text_.size()) {
            rows_.text_.resize(at_ + roomBytes);
        }
        RowWriter(const RowWriter&) = delete;
        RowWriter& operator=(const RowWriter&) = delete;

        RowWriter& put(std::string_view piece) {
            if (piece.size() > rows_.text_.size() - at_) rows_.text_.resize(at_ + piece.size());
            std::copy(piece.begin(), piece.end(), rows_.text_.data() + at_);
            at_ += piece.size();
            return *this;
        }
        // In decimal digits.
        RowWriter& putNumber(std::uint64_t number);
        RowWriter& endCell() {
            rows_.cellEnds_.push_back(at_);
            return *this;
        }
        // Closes the row and gives back the room it did not use.
        void end() {
            rows_.text_.resize(at_);
            rows_.rowEnds_.push_back(rows_.cellEnds_.size());
        }

      private:
        TableRows& rows_;
        std::size_t at_;  // where the next piece goes
    };

    void push_back(std::initializer_list<std::string_view> cells);
    void assign(std::size_t count, std::initializer_list<std::string_view> cells);
    void clear();

  private:
    LargeString text_;
    LargeVector<std::size_t> cellEnds_;  // by cell: where its text ends
    LargeVector<std::size_t> rowEnds_;   // by row: the index past its last cell
};

}  // namespace tessaline
