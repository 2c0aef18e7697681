/*
 * Numbers own text from the source's size on, keeping every offset within 32 bits.
 */
#include "core/cell_store.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace tessaline {

CellStore::CellStore(SharedText source) : source_(std::move(source)) {
    if (source_.view().size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("cell text exceeds 4 GiB");
}

CellSpan CellStore::append(std::string_view text) {
    const std::size_t begin = source_.view().size() + own_.size();
    // Compares by subtraction so a huge size cannot wrap the sum; begin stays below the limit
    // because the constructor and each append check it.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max() - begin)
        throw std::length_error("cell text exceeds 4 GiB");
    own_.append(text);
    return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(begin + text.size())};
}

}  // namespace tessaline
