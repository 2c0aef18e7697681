// Where the texts of a grid's or a table's cells live: spans of a source text (the file as
// read, never copied) or of the store's own text (cells a reader had to rewrite, such as
// quoted cells with doubled quotes, or every cell of a workbook).
//
// A span is two 32-bit offsets in one offset space: below the source's size they point into
// the source, from there on into the own text. So both together must stay below 4 GiB, far
// above what the file size limits admit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/shared_text.h"
#include "platform/memory/huge_pages.h"

namespace tessaline {

struct CellSpan {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
};

class CellStore {
  public:
    CellStore() = default;
    explicit CellStore(SharedText source);

    std::string_view text(CellSpan span) const {
        const std::string_view source = source_.view();
        if (span.begin < source.size()) return source.substr(span.begin, span.end - span.begin);
        return std::string_view(own_).substr(span.begin - source.size(), span.end - span.begin);
    }
    // The span of the source text from begin to end.
    CellSpan sourceSpan(std::size_t begin, std::size_t end) const {
        return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
    }
    // Copies the text into the own text and gives its span. Raises std::length_error past 4 GiB.
    CellSpan append(std::string_view text);
    // The same span without the characters that view cut off; view must lie within text(span).
    CellSpan narrow(CellSpan span, std::string_view view) const {
        const auto begin =
            static_cast<std::uint32_t>(span.begin + (view.data() - text(span).data()));
        return {begin, begin + static_cast<std::uint32_t>(view.size())};
    }

    // Forgets own text from this offset on (of the own text), for a discarded row.
    std::size_t ownSize() const { return own_.size(); }
    void reserveOwn(std::size_t bytes) { own_.reserve(bytes); }
    void truncateOwn(std::size_t size) { own_.resize(size); }

  private:
    SharedText source_;
    LargeString own_;
};

}  // namespace tessaline
