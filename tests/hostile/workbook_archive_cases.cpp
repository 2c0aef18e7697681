// Hostile workbooks at the archive level: ZIP bombs, directories that lie, DEFLATE streams at
// and past the limits.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/hostile/deflate_streams.h"
#include "tests/hostile/hostile_cases.h"
#include "tests/hostile/workbook_builder.h"
#include "tests/support/zip_builder.h"

namespace tessaline::hostile {
namespace {

constexpr std::size_t kMiB = 1048576;
// The ZIP method numbers: 0 for data kept as it is, 8 for DEFLATE.
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

// These must equal the reader's messages to the letter, as the test compares the whole text. Which
// one is expected tells which check has to stop the file.
constexpr const char* kEntryTooLarge = "An XLSX archive entry expands beyond the safe limit.";
constexpr const char* kWorkbookTooLarge = "This XLSX workbook expands beyond the safe limit.";
constexpr const char* kExtractedTooMuch = "This XLSX file is too large to open safely.";
constexpr const char* kInvalidWorkbook = "The XLSX file contains invalid workbook metadata.";
constexpr const char* kInvalidSheet = "The XLSX file contains invalid first worksheet.";

// The basic sheet padded with white space inside sheetData to exactly size bytes, as a stream of
// maximal expansion.
std::string paddedSheetStream(std::size_t size) {
    // The padding stands between the last row and the closing tags, where white space leaves the
    // table as it was. size must be at least the length of head and tail together, or the unsigned
    // subtraction wraps round.
    const std::string head = "<worksheet><sheetData>" + basicRows();
    const std::string tail = "</sheetData></worksheet>";
    return expandingStream(head, ' ', size - head.size() - tail.size(), tail);
}

}  // namespace

std::vector<HostileCase> zipBombs() {
    return {
        {"overlapping entries declaring their true 32 MiB each",
         [] {
             // No entry is larger than the cap for one entry, so the refusal has to come from the
             // sum of the declared sizes.
             return xlsx(overlappingArchive(kAllParts, expandingStream("", ' ', kEntryCap, ""),
                                            kDeflated, kEntryCap));
         },
         kWorkbookTooLarge},
        {"overlapping entries declaring nothing, each inflating past 32 MiB",
         [] {
             // The declared size of 0 gives nothing away, so the byte past the cap shows only
             // while the entry is inflated.
             return xlsx(overlappingArchive(kAllParts, expandingStream("", ' ', kEntryCap + 1, ""),
                                            kDeflated, 0));
         },
         kEntryTooLarge},
        // Each part inflates below the entry cap and parses; the third passes 64 MiB in all.
        {"overlapping entries declaring nothing, each a 24 MiB workbook part",
         [] {
             // The fill is white space before the closing tag, so the part stays well-formed at
             // any length. Two such parts come to a little over 48 MiB, the third to over 72.
             const std::string stream = expandingStream(
                 R"(<workbook><sheets><sheet name="S"/></sheets>)", ' ', 24 * kMiB, "</workbook>");
             return xlsx(overlappingArchive(kAllParts, stream, kDeflated, 0));
         },
         kExtractedTooMuch},
        {"a workbook part that is itself an archive of overlapping bombs",
         [] {
             // The inner archive is stored, so its bytes are the part's content. The expected
             // message is the one for a part that cannot be parsed, not one about size: the bombs
             // inside are not to be unpacked.
             std::string inner = overlappingArchive(
                 kAllParts, expandingStream("", ' ', kEntryCap, ""), kDeflated, kEntryCap);
             return xlsx(withRawPart(kWorkbookPart, std::move(inner), kStored, 0));
         },
         kInvalidWorkbook},
        {"a sheet part that is itself an archive of overlapping bombs",
         [] {
             std::string inner = overlappingArchive(
                 kAllParts, expandingStream("", ' ', kEntryCap, ""), kDeflated, kEntryCap);
             return xlsx(withRawPart(kSheetPart, std::move(inner), kStored, 0));
         },
         kInvalidSheet},
    };
}

std::vector<HostileCase> lyingDirectories() {
    // Taken once and copied into the lambdas below, so the cases that change the declared size all
    // compress the same sheet.
    const std::string sheet = basicParts().at(std::string(kSheetPart));
    return {
        {"the basic workbook, declaring its true sizes",
         [] { return xlsx(workbookOf(basicParts())); }, basicTable()},
        {"an entry declaring one byte past 32 MiB",
         [=] {
             // The real sheet is small; the declared size alone must be enough for the refusal.
             return xlsx(withRawPart(kSheetPart, testing_support::deflateRaw(sheet), kDeflated,
                                     kEntryCap + 1));
         },
         kEntryTooLarge},
        {"a sheet declaring one byte",
         [=] {
             // The sheet is far longer than the one byte declared and must still be read whole, so
             // the declared size may not cut the output short.
             return xlsx(withRawPart(kSheetPart, testing_support::deflateRaw(sheet), kDeflated, 1));
         },
         basicTable()},
        {"a sheet declaring 32 MiB",
         [=] {
             // Exactly the cap is allowed; together with the case one byte above, this fixes the
             // limit as inclusive.
             return xlsx(
                 withRawPart(kSheetPart, testing_support::deflateRaw(sheet), kDeflated, kEntryCap));
         },
         basicTable()},
        {"a compressed size reaching past the end of the file",
         [] { return xlsx(withDirectoryField(kSheetPart, kRecordCompressedSize, 1u << 30, true)); },
         "The XLSX archive entry is truncated."},
        {"a local header offset past the end of the file",
         [] {
             // 1u << 30 is 1 GiB, far past the end of this small archive. The offset is a
             // four-byte field, hence the wide write.
             return xlsx(withDirectoryField(kSheetPart, kRecordLocalHeaderOffset, 1u << 30, true));
         },
         "The XLSX archive is truncated."},
        {"a local header offset into another entry's data",
         [] { return xlsx(withDirectoryField(kSheetPart, kRecordLocalHeaderOffset, 7, true)); },
         "The XLSX archive contains a damaged file entry."},
        {"a name length reaching past the end of the directory",
         [] { return xlsx(withDirectoryField(kWorkbookPart, kRecordNameLength, 0xFFFF, false)); },
         "The XLSX archive directory is truncated."},
        {"an end record counting 65535 entries",
         [] {
             std::string archive = workbookOf(basicParts());
             // The end record takes 22 bytes when no archive comment follows it, so it starts that
             // far from the end; its two entry counts are at offsets 8 and 10.
             const std::size_t end = archive.size() - 22;
             putU16(archive, end + 8, 0xFFFF);   // records on this disk
             putU16(archive, end + 10, 0xFFFF);  // records in all
             return xlsx(std::move(archive));
         },
         "This XLSX workbook contains too many archive entries."},
    };
}

std::vector<HostileCase> deflateStreams() {
    return {
        {"a sheet of exactly 32 MiB inflated at maximal expansion",
         [] {
             // The largest sheet that may pass: its output is exactly the cap and its declared
             // size is true.
             return xlsx(
                 withRawPart(kSheetPart, paddedSheetStream(kEntryCap), kDeflated, kEntryCap));
         },
         basicTable()},
        {"the same sheet one byte longer",
         [] {
             // The directory still declares the cap, so only counting the output while inflating
             // can find the extra byte.
             return xlsx(
                 withRawPart(kSheetPart, paddedSheetStream(kEntryCap + 1), kDeflated, kEntryCap));
         },
         kEntryTooLarge},
        {"a workbook part whose distance reaches before the start of its output",
         [] {
             // Inflating stops without an error at the bad distance and keeps the 18 bytes before
             // it. The part then lacks its closing tags, and that is what makes it invalid.
             return xlsx(withRawPart(kWorkbookPart, reachingBeforeStart("<workbook><sheets>", 1),
                                     kDeflated, 64));
         },
         kInvalidWorkbook},
        {"a sheet whose distance reaches before its start after the rows",
         [] {
             // Both rows are complete before the stream breaks off, yet the sheet must be refused:
             // a part without its closing tags may not pass as a shorter table.
             const std::string stream =
                 reachingBeforeStart("<worksheet><sheetData>" + basicRows(), 1);
             return xlsx(withRawPart(kSheetPart, stream, kDeflated, 1024));
         },
         kInvalidSheet},
    };
}

}  // namespace tessaline::hostile
