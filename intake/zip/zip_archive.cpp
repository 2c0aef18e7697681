/*
 * Reads a ZIP held in memory. openArchive finds the end record, walks the central directory and
 * fills a map from normalized path to entry facts; readEntry and streamEntry then look names up in
 * that map. Both get their compressed bytes from entryData, which checks the local header first,
 * and both add what they extracted to the archive's running total, so one limit spans successive
 * extractions. Lookups take the name as given, so it must already have the form normalizeZipPath
 * produces.
 */
#include "intake/zip/zip_archive.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "core/text/utf8.h"
#include "intake/deflate/inflate.h"
#include "intake/intake_errors.h"
#include "intake/zip/inflate_ahead.h"

namespace tessaline {
namespace {

// Record signatures and layouts of the ZIP application note, section 4.3.
constexpr std::uint32_t kEndOfDirectorySignature = 0x06054B50;   // 4.3.16
constexpr std::uint32_t kDirectoryHeaderSignature = 0x02014B50;  // 4.3.12
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;      // 4.3.7
// The sizes of the three records cover their fixed fields; names, extra fields and comments follow
// and are added from their own length fields.
constexpr std::uint64_t kEndOfDirectorySize = 22;
constexpr std::uint64_t kMaxCommentSize = 65535;
constexpr std::uint64_t kDirectoryHeaderSize = 46;
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint16_t kEncryptedFlag = 0x0001;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

// Little-endian numbers of the archive, each read checked against its end.
class ArchiveReader {
  public:
    explicit ArchiveReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint16_t u16(std::uint64_t offset) const {
        return static_cast<std::uint16_t>(read(offset, 2));
    }
    std::uint32_t u32(std::uint64_t offset) const {
        return static_cast<std::uint32_t>(read(offset, 4));
    }

  private:
    // Callers build offsets in 64 bits from 32-bit and 16-bit fields, so the sum tested here does
    // not wrap.
    std::uint64_t read(std::uint64_t offset, std::uint64_t width) const {
        if (offset + width > bytes_.size()) throw intake_errors::archiveTruncated();
        std::uint64_t value = 0;
        // Goes from the last byte to the first, so the highest byte ends up on top: 50 4B 03 04
        // gives 0x04034B50.
        for (std::uint64_t i = width; i-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(bytes_[offset + i]);
        return value;
    }

    std::string_view bytes_;
};

// The position of the end of central directory record nearest the end of the file; the
// search spans the record and the longest comment it may carry.
std::uint64_t findEndOfDirectory(std::string_view bytes) {
    // Without this test the unsigned subtraction below would wrap for a file shorter than the
    // record.
    if (bytes.size() < kEndOfDirectorySize) throw intake_errors::notAZip();
    const ArchiveReader reader(bytes);
    const std::uint64_t last = bytes.size() - kEndOfDirectorySize;
    // For 70000 bytes, last is 69978 and first is 4443; a file whose last is at most 65535 is
    // searched from its start.
    const std::uint64_t first = last > kMaxCommentSize ? last - kMaxCommentSize : 0;
    // Starting one past last and decrementing in the test visits both last and first, and ends
    // correctly when first is 0.
    for (std::uint64_t p = last + 1; p-- > first;)
        if (reader.u32(p) == kEndOfDirectorySignature) return p;
    throw intake_errors::notAZip();
}

// Runs decode, turning the decoder's failures into the reader's messages.
template <typename Decode>
auto withReaderMessages(Decode decode) {
    // The return type follows decode, so this serves both inflateInto, which returns nothing, and
    // streamEntry, which needs the decoded size.
    try {
        return decode();
    } catch (const ExpansionLimitExceeded&) {
        // Caught ahead of the general handler, so that passing the sink's cap is reported as a
        // size problem and not as damage.
        throw intake_errors::archiveEntryTooLarge();
    } catch (const std::exception&) {
        throw intake_errors::damagedPart();
    }
}

void inflateInto(std::string_view data, LimitedByteSink& sink) {
    withReaderMessages([&] { inflate(data, sink); });
}

// Entries declared this large are inflated on a worker thread while they are read; for smaller
// ones, starting the thread would cost about what the overlap saves.
constexpr std::uint32_t kInflateAheadFromBytes = 1048576;

// The compressed bytes of an entry, after the checks every extraction makes first.
std::string_view entryData(const ZipArchive& archive, const ZipEntryInfo& entry) {
    if (entry.flags & kEncryptedFlag) throw intake_errors::passwordProtected();
    const ArchiveReader reader(archive.bytes);
    const std::uint64_t header = entry.localHeaderOffset;
    if (reader.u32(header) != kLocalHeaderSignature) throw intake_errors::archiveEntryDamaged();
    // The name and extra lengths come from the local header, because its extra field may differ in
    // length from the directory's. With a header at 0, a 19-byte name and no extra field, the data
    // starts at 49.
    const std::uint64_t start =
        header + kLocalHeaderSize + reader.u16(header + 26) + reader.u16(header + 28);
    // The compressed size is the directory's; the local header's own size fields are not read.
    const std::uint64_t end = start + entry.compressedSize;
    if (end > archive.bytes.size()) throw intake_errors::archiveEntryTruncated();
    if (entry.method != kStored && entry.method != kDeflated)
        throw intake_errors::unsupportedCompression();
    // A view into the archive's bytes, not a copy, so those bytes must stay in place while the
    // entry is decoded.
    return archive.bytes.substr(start, entry.compressedSize);
}

// Extracting the same entry twice counts it twice, since the total measures work done rather than
// distinct entries.
void countExtracted(ZipArchive& archive, std::size_t bytes) {
    archive.extractedTotal += bytes;
    if (archive.extractedTotal > kMaxZipTotalBytes) throw intake_errors::extractedTooMuch();
}

}  // namespace

ZipArchive openArchive(std::string_view bytes) {
    ZipArchive archive;
    archive.bytes = bytes;
    const ArchiveReader reader(bytes);
    const std::uint64_t end = findEndOfDirectory(bytes);
    const std::uint16_t count = reader.u16(end + 10);
    if (count > kMaxZipEntries) throw intake_errors::tooManyArchiveEntries();

    // From here e is the offset of the current directory header; it moves by that header's full
    // length, variable fields included.
    std::uint64_t e = reader.u32(end + 16);
    // Kept in 64 bits, so adding up 32-bit sizes for at most 65535 entries cannot overflow.
    std::uint64_t declaredTotal = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (reader.u32(e) != kDirectoryHeaderSignature)
            throw intake_errors::archiveDirectoryDamaged();
        ZipEntryInfo entry;
        entry.flags = reader.u16(e + 8);
        entry.method = reader.u16(e + 10);
        entry.compressedSize = reader.u32(e + 20);
        const std::uint32_t uncompressedSize = reader.u32(e + 24);
        const std::uint16_t nameLength = reader.u16(e + 28);
        const std::uint16_t extraLength = reader.u16(e + 30);
        const std::uint16_t commentLength = reader.u16(e + 32);
        entry.localHeaderOffset = reader.u32(e + 42);
        entry.uncompressedSizeHint = uncompressedSize;
        // Declared sizes are checked before anything is decoded, which turns away an oversized
        // workbook early; the limits during extraction still apply, as a declared size need not be
        // true.
        if (uncompressedSize > kMaxZipEntryBytes) throw intake_errors::archiveEntryTooLarge();
        declaredTotal += uncompressedSize;
        if (declaredTotal > kMaxZipTotalBytes) throw intake_errors::workbookTooLarge();
        const std::uint64_t next =
            e + kDirectoryHeaderSize + nameLength + extraLength + commentLength;
        // Also covers the name cut out below, which lies between the fixed fields and next.
        if (next > bytes.size()) throw intake_errors::archiveDirectoryTruncated();
        const std::string_view rawName = bytes.substr(e + kDirectoryHeaderSize, nameLength);
        // When two headers normalize to the same path, the later one replaces the earlier.
        archive.entries[normalizeZipPath(utf8::toWellFormed(rawName))] = entry;
        e = next;
    }
    return archive;
}

std::optional<std::string> readEntry(ZipArchive& archive, std::string_view name) {
    const auto found = archive.entries.find(name);
    if (found == archive.entries.end()) return std::nullopt;
    const ZipEntryInfo& entry = found->second;
    const std::string_view data = entryData(archive, entry);
    std::string result;
    if (entry.method == kStored) {
        result = std::string(data);
    } else {
        LimitedByteSink sink(kMaxInflatedBytes);
        // The declared size merely suggests how much room to set aside; the cap given to the sink
        // is what bounds the output.
        sink.reserve(entry.uncompressedSizeHint);
        inflateInto(data, sink);
        result = sink.takeBytes();
    }
    countExtracted(archive, result.size());
    return result;
}

EntryStream streamEntry(ZipArchive& archive, std::string_view name,
                        const std::function<bool(std::string_view)>& consume) {
    const auto found = archive.entries.find(name);
    if (found == archive.entries.end()) return EntryStream::missing;
    const ZipEntryInfo& entry = found->second;
    const std::string_view data = entryData(archive, entry);
    if (entry.method == kStored) {
        // A stored entry reaches consume as one piece of its full size, while a deflated one
        // arrives in the decoder's pieces.
        if (!consume(data)) return EntryStream::stopped;
        countExtracted(archive, data.size());
        return EntryStream::complete;
    }
    // The declared size picks the thread and nothing else: 1048576 goes to the worker, 1048575
    // stays here, with the same pieces in the same order.
    const bool ahead = entry.uncompressedSizeHint >= kInflateAheadFromBytes;
    const std::optional<std::size_t> decoded = withReaderMessages([&] {
        return ahead ? inflateAhead(data, kMaxInflatedBytes, consume)
                     : inflateHere(data, kMaxInflatedBytes, consume);
    });
    if (!decoded) return EntryStream::stopped;
    countExtracted(archive, *decoded);
    return EntryStream::complete;
}

std::string readRequiredEntry(ZipArchive& archive, std::string_view name) {
    auto bytes = readEntry(archive, name);
    if (!bytes) throw intake_errors::missingPart(name);
    // The move is needed because *bytes is not a plain local name, so returning it would copy the
    // whole part.
    return std::move(*bytes);
}

// Resolves "." and ".." and drops empty segments: "/xl/./worksheets/../styles.xml" becomes
// "xl/styles.xml". A ".." with nothing left to remove is ignored, so the result never climbs above
// the root.
std::string normalizeZipPath(std::string_view path) {
    std::vector<std::string_view> kept;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        // With no further slash, find gives npos and the minimum makes the segment run to the end;
        // pos then becomes size + 1, which ends the loop.
        const std::size_t slash = std::min(path.find('/', pos), path.size());
        const std::string_view segment = path.substr(pos, slash - pos);
        if (segment == "..") {
            if (!kept.empty()) kept.pop_back();
        } else if (!segment.empty() && segment != ".") {
            kept.push_back(segment);
        }
        pos = slash + 1;
    }
    std::string normalized;
    for (const std::string_view segment : kept) {
        if (!normalized.empty()) normalized += '/';
        normalized += segment;
    }
    return normalized;
}

}  // namespace tessaline
