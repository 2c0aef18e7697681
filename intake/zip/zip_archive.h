// The ZIP container reader for workbooks: the central directory read once under limits, and
// single entries extracted on request (stored, or inflated). No ZIP64, no multi-disk archives,
// no encryption, no methods but 0 and 8, no CRC-32 check. Every problem is an InputError whose
// message speaks of the XLSX file, since workbooks are the only archives the program reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessaline {

// Directory entries an archive may have: a workbook has a few dozen parts.
inline constexpr std::size_t kMaxZipEntries = 4096;
// Declared uncompressed size of one entry: the decoder's own cap, 32 MiB.
inline constexpr std::uint64_t kMaxZipEntryBytes = 33554432;
// Declared uncompressed sizes of all entries together, and bytes extracted in all: 64 MiB.
inline constexpr std::uint64_t kMaxZipTotalBytes = 67108864;

struct ZipEntryInfo {
    std::uint32_t compressedSize = 0;
    std::uint16_t flags = 0;
    std::uint32_t localHeaderOffset = 0;
    std::uint16_t method = 0;
    // As declared, within the limits; only a hint for the output buffer, since nothing
    // makes a file tell the truth about it.
    std::uint32_t uncompressedSizeHint = 0;
};

struct ZipArchive {
    std::string_view bytes;  // the whole archive; the caller keeps it alive
    std::map<std::string, ZipEntryInfo, std::less<>> entries;  // by normalised name
    std::uint64_t extractedTotal = 0;
};

// Finds the end of central directory record (the one nearest the end) and reads the directory.
// The archive views the bytes, so they must outlive it (a temporary string is refused).
ZipArchive openArchive(std::string_view bytes);
ZipArchive openArchive(std::string&& bytes) = delete;

// The entry's bytes, or none when the archive has no entry of that (normalised) name. Raises
// InputError for an entry that exists but cannot be extracted.
std::optional<std::string> readEntry(ZipArchive& archive, std::string_view name);

enum class EntryStream { missing, complete, stopped };

// Like readEntry, but hands the entry's bytes to consume as they come, a piece of a megabyte or
// so at a time, instead of keeping them. consume returns false to stop reading; a stopped entry
// does not count towards the bytes extracted. Raises what readEntry raises.
EntryStream streamEntry(ZipArchive& archive, std::string_view name,
                        const std::function<bool(std::string_view)>& consume);

// Like readEntry; a missing entry is "The XLSX file is missing <name>."
std::string readRequiredEntry(ZipArchive& archive, std::string_view name);

// Leading slashes removed, empty and "." segments dropped, ".." removing the segment before it
// (if any). Backslashes are ordinary characters; case is kept.
std::string normalizeZipPath(std::string_view path);

}  // namespace tessaline
