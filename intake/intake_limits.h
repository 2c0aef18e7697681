// Limits of file intake. They bound the memory and time one file can cost, so that a hostile
// or mistaken file is refused with a message instead of exhausting the machine.
#pragma once

#include <cstddef>

namespace tessaline {

// Sizes in limits and in their messages count 1 MB as 1048576 bytes.
inline constexpr std::size_t kMegabyte = 1048576;

// readTable's limit when the caller names none.
inline constexpr std::size_t kDefaultMaxFileBytes = 15 * kMegabyte;

// The limit for files the user picks: a generous payments export, read whole into memory.
inline constexpr std::size_t kUserFileMaxBytes = 20 * kMegabyte;

// Data rows a table may hold. A CSV file may have this many data rows after its header; a
// workbook's grid must stay below this many rows with the header included.
inline constexpr std::size_t kMaxDataRows = 200000;

// Columns a table may have. Each column costs about 150 bytes for its header, its key and
// the making of the keys, so a header row of a 20 MB file, which can hold 20 million empty
// cells, would take gigabytes; a million columns take at most about 150 MB. No payments
// export comes near it, trailing delimiters included.
inline constexpr std::size_t kMaxColumns = 1048576;

}  // namespace tessaline
