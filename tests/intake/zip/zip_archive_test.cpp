/*
 * Checks how a ZIP archive is opened and its entries are read, using archives built in memory.
 * openArchive reads the directory at the end of the bytes, applies the limits on count and
 * declared size, and files the entries under normalised names. Data is looked at only when
 * readEntry or streamEntry asks for an entry, so some damage goes unnoticed until then. Both add
 * what they extract to a running total in the archive, which makes the order of reads on one
 * archive matter. Broken archives are made by patching finished bytes or by declaring sizes that
 * differ from the data.
 */
#include "intake/zip/zip_archive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/failures.h"
#include "intake/deflate/inflate.h"
#include "tests/support/input_error_of.h"
#include "tests/support/zip_builder.h"

namespace tessaline {
namespace {

using testing_support::inputErrorOf;
using testing_support::ZipBuilder;

// Overwrites four bytes in place, lowest byte first as ZIP stores its numbers. At least four bytes
// must follow offset, and the length of the archive does not change.
void patchU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Offset of the first central directory header in an archive made by ZipBuilder.
std::size_t directoryStart(const std::string& archive) {
    // Searches from the back, so it finds the real end record only if no archive comment contains
    // the same four bytes. The directory's offset is stored 16 bytes into that record.
    const std::size_t end = archive.rfind(std::string("PK\x05\x06", 4));
    // Without the casts, a byte of 0x80 or more could be negative where char is signed, and its
    // sign bits would overwrite the higher bytes.
    return static_cast<unsigned char>(archive[end + 16]) |
           static_cast<unsigned char>(archive[end + 17]) << 8 |
           static_cast<unsigned char>(archive[end + 18]) << 16 |
           static_cast<unsigned char>(archive[end + 19]) << 24;
}

// An uncompressed entry holding one byte, whatever size it declares. This lets the size limits,
// which openArchive checks on declared sizes, be tested without building megabytes of data.
ZipBuilder::Entry declared(std::string name, std::uint32_t uncompressedSize) {
    return {std::move(name), "x", 0, 0, uncompressedSize, {}, {}};
}

TEST(NormalizeZipPath, ResolvesSegments) {
    // Empty and "." segments vanish, ".." removes the segment before it, and a ".." with nothing
    // left to remove is dropped, so a path cannot climb above the root. Case and backslashes are
    // left as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"/xl/workbook.xml", "xl/workbook.xml"},       {"xl//workbook.xml", "xl/workbook.xml"},
        {"xl/./x/../workbook.xml", "xl/workbook.xml"}, {"../../xl/workbook.xml", "xl/workbook.xml"},
        {"XL/workbook.xml", "XL/workbook.xml"},        {"xl\\workbook.xml", "xl\\workbook.xml"},
        {"xl/worksheets/", "xl/worksheets"},           {"", ""},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(normalizeZipPath(path), expected);
    }
}

TEST(ZipArchive, ReadsStoredEntriesByNormalisedName) {
    const std::string bytes = ZipBuilder()
                                  .stored("/xl//./workbook.xml", "<workbook/>")
                                  .stored("docProps/app.xml", "old")
                                  .stored("docProps/../docProps/app.xml", "new")
                                  .build();
    ZipArchive archive = openArchive(bytes);
    EXPECT_EQ(readEntry(archive, "xl/workbook.xml"), "<workbook/>");
    EXPECT_EQ(readEntry(archive, "docProps/app.xml"), "new");  // a later entry replaces
    // Names are case-sensitive, and an absent entry is no error here; readRequiredEntry below
    // turns the same absence into a message.
    EXPECT_EQ(readEntry(archive, "XL/workbook.xml"), std::nullopt);
    // 11 bytes of "<workbook/>" and 3 of "new". The replaced entry "old" was never read and does
    // not count.
    EXPECT_EQ(archive.extractedTotal, 14u);
    EXPECT_EQ(inputErrorOf([&] { readRequiredEntry(archive, "xl/styles.xml"); }),
              "The XLSX file is missing xl/styles.xml.");
}

TEST(ZipArchive, DecodesNamesAsUtf8WithReplacement) {
    // 0xE9 announces a three-byte character but a slash follows, and 0xE2 0x82 lacks its third
    // byte. Each broken sequence becomes one replacement character, and the slash and the A after
    // them survive. The literal is split so that the A is not read as part of the hex escape.
    const std::string bytes = ZipBuilder()
                                  .stored(
                                      "caf\xE9/\xE2\x82"
                                      "A",
                                      "x")
                                  .build();
    ZipArchive archive = openArchive(bytes);
    EXPECT_EQ(readEntry(archive,
                        "caf\xEF\xBF\xBD/\xEF\xBF\xBD"
                        "A"),
              "x");
}

// An archive that openArchive must refuse, with the whole message expected.
struct OpenCase {
    const char* name;
    std::string bytes;
    const char* message;
};

TEST(OpenArchive, RefusesWithTheUserMessage) {
    std::string wrongSignature = ZipBuilder().stored("a", "x").build();
    wrongSignature[directoryStart(wrongSignature)] = 'Q';
    std::string offsetPastEnd = ZipBuilder().stored("a", "x").build();
    // Without a comment the end record is the last 22 bytes, so its directory offset, at byte 16,
    // starts 6 bytes before the end.
    patchU32(offsetPastEnd, offsetPastEnd.size() - 6, 1u << 30);
    ZipBuilder::Entry longExtra = declared("a", 1);
    std::string extraPastEnd = ZipBuilder().add(longExtra).build();
    // Byte 30 of a directory header is the low byte of its extra field length. Only the 22-byte
    // end record follows this entry, so 127 more bytes cannot fit.
    extraPastEnd[directoryStart(extraPastEnd) + 30] = '\x7F';  // extra length 127: past the end

    // The limits are 4096 entries, 32 MiB for one entry and 64 MiB for all together. In the last
    // case a and b each sit exactly on the limit for one entry and fill the total, so the single
    // byte of c is what goes over.
    const OpenCase cases[] = {
        {"fewer than 22 bytes", "PK\x05\x06", "This XLSX file is not a valid ZIP-based workbook."},
        {"no end record", std::string(100, 'x'),
         "This XLSX file is not a valid ZIP-based workbook."},
        {"record count 4097", ZipBuilder().declaredCount(4097).build(),
         "This XLSX workbook contains too many archive entries."},
        {"record count 0xFFFF", ZipBuilder().declaredCount(0xFFFF).build(),
         "This XLSX workbook contains too many archive entries."},
        {"directory offset past the end", offsetPastEnd, "The XLSX archive is truncated."},
        {"wrong directory signature", wrongSignature, "The XLSX archive directory is damaged."},
        {"directory entry past the end", extraPastEnd, "The XLSX archive directory is truncated."},
        {"one entry above 32 MiB", ZipBuilder().add(declared("a", 33554433)).build(),
         "An XLSX archive entry expands beyond the safe limit."},
        {"entries above 64 MiB together",
         ZipBuilder()
             .add(declared("a", 33554432))
             .add(declared("b", 33554432))
             .add(declared("c", 1))
             .build(),
         "This XLSX workbook expands beyond the safe limit."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inputErrorOf([&] { openArchive(c.bytes); }), c.message);
    }
}

TEST(OpenArchive, AcceptsTheLimitsExactly) {
    ZipBuilder many;
    // The names must differ, since entries of the same name would replace one another and the
    // count would fall short.
    for (int i = 0; i < 4096; ++i) many.stored("part" + std::to_string(i), "");
    const std::string manyBytes = many.build();
    EXPECT_EQ(openArchive(manyBytes).entries.size(), 4096u);
    const std::string atTotal =
        ZipBuilder().add(declared("a", 33554432)).add(declared("b", 33554432)).build();
    EXPECT_EQ(openArchive(atTotal).entries.size(), 2u);
}

TEST(OpenArchive, TakesTheEndRecordNearestTheEnd) {
    // 65535 is the longest comment a 16-bit length can describe, so the end record lies as far
    // from the end as it ever may.
    const std::string withCommentBytes =
        ZipBuilder().stored("a", "x").archiveComment(std::string(65535, 'c')).build();
    ZipArchive withComment = openArchive(withCommentBytes);
    EXPECT_EQ(readEntry(withComment, "a"), "x");

    // A comment ending in an end record of its own, declaring no entries: that one is taken.
    std::string fake("PK\x05\x06", 4);
    // Four signature bytes and 18 zeros make a complete 22-byte record with zero entries and no
    // comment of its own.
    fake += std::string(18, '\0');
    const std::string fakedBytes =
        ZipBuilder().stored("a", "x").archiveComment("note" + fake).build();
    ZipArchive faked = openArchive(fakedBytes);
    EXPECT_TRUE(faked.entries.empty());

    // An end record farther from the end than the longest comment is not found.
    const std::string trailing = ZipBuilder().stored("a", "x").build() + std::string(65536, 'z');
    // The 65536 trailing bytes put the record one byte beyond the reach of the search.
    EXPECT_EQ(inputErrorOf([&] { openArchive(trailing); }),
              "This XLSX file is not a valid ZIP-based workbook.");
}

TEST(ReadEntry, RefusesWithTheUserMessage) {
    // Flag bit 0 marks encryption. The method, 12, is unsupported as well, so the password message
    // expected below also shows that encryption is checked before the method.
    const ZipBuilder::Entry encrypted{"enc", "x", 12, 1, 1, {}, {}};
    const ZipBuilder::Entry bzip2{"bz", "x", 12, 0, 1, {}, {}};
    std::string bytes = ZipBuilder()
                            .add(encrypted)
                            .add(bzip2)
                            .stored("wrongheader", "x")
                            .stored("long", "x")
                            .build();
    ZipArchive archive = openArchive(bytes);
    // Point one entry at a byte that is no local header, and make another claim more data than
    // the archive holds.
    const std::size_t directory = directoryStart(bytes);
    std::string broken = bytes;
    std::size_t e = directory;
    // A directory header is 46 bytes plus the name, whose length is at byte 28. Reading only its
    // low byte is enough for these short names. Two steps pass "enc" and "bz": 49 + 48 = 97 bytes.
    for (int i = 0; i < 2; ++i) e += 46 + static_cast<unsigned char>(broken[e + 28]);
    // Byte 42 holds the offset of the local header; 1 points into the middle of the first
    // signature.
    patchU32(broken, e + 42, 1);  // "wrongheader"
    e += 46 + static_cast<unsigned char>(broken[e + 28]);
    // Byte 20 holds the compressed size, raised here to 1 MiB.
    patchU32(broken, e + 20, 1u << 20);  // "long"
    // Opening succeeds in spite of both patches, because local headers and data are examined only
    // when an entry is read.
    ZipArchive damaged = openArchive(broken);

    EXPECT_EQ(inputErrorOf([&] { readEntry(archive, "enc"); }),
              "Password-protected XLSX files are not supported.");
    EXPECT_EQ(inputErrorOf([&] { readEntry(archive, "bz"); }),
              "This XLSX file uses an unsupported ZIP compression method.");
    EXPECT_EQ(inputErrorOf([&] { readEntry(damaged, "wrongheader"); }),
              "The XLSX archive contains a damaged file entry.");
    EXPECT_EQ(inputErrorOf([&] { readEntry(damaged, "long"); }),
              "The XLSX archive entry is truncated.");
    // Entries never asked for do no harm.
    EXPECT_EQ(readEntry(damaged, "bz2"), std::nullopt);
}

TEST(ReadEntry, InflatesDeflatedEntries) {
    const std::string text = "<row>" + std::string(5000, 'a') + "</row>";
    const std::string bytes = ZipBuilder().deflated("xl/sheet.xml", text).build();
    ZipArchive archive = openArchive(bytes);
    EXPECT_EQ(readEntry(archive, "xl/sheet.xml"), text);
}

TEST(ReadEntry, CapsWhatEntriesInflateTo) {
    // Declared sizes of 0: only the decoder's cap and the running total stand in the way.
    const auto lying = [](std::string name, std::size_t realSize) {
        // Method 8 is deflate, and the declared size of 0 passes the checks made on opening.
        ZipBuilder::Entry entry{std::move(name),
                                testing_support::deflateRaw(std::string(realSize, '0')),
                                8,
                                0,
                                0,
                                {},
                                {}};
        return entry;
    };
    const std::string bytes = ZipBuilder()
                                  .add(lying("exact", 33554432))
                                  .add(lying("over", 33554433))
                                  .add(lying("again", 33554432))
                                  .add(lying("one", 1))
                                  .build();
    ZipArchive archive = openArchive(bytes);
    // The reads share one total, so their order matters. "exact" brings it to 32 MiB, the refused
    // "over" adds nothing, "again" reaches 64 MiB, and the single byte of "one" then exceeds it.
    // Had "over" counted, "again" would already fail.
    EXPECT_EQ(readEntry(archive, "exact")->size(), 33554432u);
    EXPECT_EQ(inputErrorOf([&] { readEntry(archive, "over"); }),
              "An XLSX archive entry expands beyond the safe limit.");
    EXPECT_EQ(readEntry(archive, "again")->size(), 33554432u);  // 64 MiB in all: still allowed
    EXPECT_EQ(inputErrorOf([&] { readEntry(archive, "one"); }),
              "This XLSX file is too large to open safely.");
}

TEST(ReadEntry, ReportsARejectedCodeSetAsADamagedPart) {
    // A dynamic block whose 19 code length codes all have length 1: oversubscribed.
    // Bits, least significant first: BFINAL 1, BTYPE 2, HLIT 0, HDIST 0, HCLEN 15, 19 x 3 bits
    // of 1.
    std::string stream;
    // The header takes 1 + 2 + 5 + 5 + 4 = 17 bits, so the lengths start at bit 17. HCLEN 15
    // stands for 15 + 4 = 19 lengths, while only two codes of length 1 can exist.
    std::uint64_t bits = 1 | (2 << 1) | (15ULL << 13);
    int count = 17;
    for (int i = 0; i < 19; ++i) {
        bits |= 1ULL << count;
        count += 3;
        // Moves out each full byte, so fewer than 8 bits stay pending and the shift above never
        // nears the width of bits.
        while (count >= 8) {
            stream += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    // 17 + 57 = 74 bits fill nine bytes and leave two bits, which go out here in a tenth byte
    // padded with zeros.
    stream += static_cast<char>(bits & 0xFF);
    const std::string bytes = ZipBuilder().add({"part", stream, 8, 0, 10, {}, {}}).build();
    ZipArchive archive = openArchive(bytes);
    EXPECT_EQ(inputErrorOf([&] { readEntry(archive, "part"); }),
              "The XLSX file contains a damaged part.");
}

// An entry is inflated on this thread or, when it declares a megabyte or more, on a worker
// while it is read. The reader must not be able to tell which.
class StreamEntry : public ::testing::TestWithParam<std::uint32_t> {
  protected:
    // An entry of this text whose directory declares the parameter as its size.
    static std::string archiveOf(std::string_view text) {
        // The declared size picks the thread and need not match the text: the real length is in
        // the millions whether 1000 bytes or 2 MiB are declared.
        return ZipBuilder()
            .add({"part", testing_support::deflateRaw(text), 8, 0, GetParam(), {}, {}})
            .build();
    }
};

// Varied enough that the compressed stream holds many blocks and the output many pieces.
std::string numberedLines(std::size_t bytes) {
    // Whole rows are added until the size is reached, so the text may be slightly longer than
    // asked. The multiplication scatters the values: row 1 holds 7919 and row 13 holds 102947 %
    // 100003 = 2944.
    std::string text;
    for (std::size_t line = 0; text.size() < bytes; ++line)
        text += "<row r=\"" + std::to_string(line) + "\"><v>" +
                std::to_string(line * 7919 % 100003) + "</v></row>";
    return text;
}

TEST_P(StreamEntry, HandsOverEveryByteInOrder) {
    const std::string text = numberedLines(5'000'000);
    const std::string bytes = archiveOf(text);
    ZipArchive archive = openArchive(bytes);
    std::string streamed;
    std::size_t pieces = 0;
    const auto result = streamEntry(archive, "part", [&](std::string_view piece) {
        streamed += piece;
        ++pieces;
        return true;
    });
    EXPECT_EQ(result, EntryStream::complete);
    EXPECT_EQ(streamed, text);
    // More than one piece shows that the text was handed over in parts and not collected first.
    EXPECT_GT(pieces, 1u);
    // The total grows by the bytes actually produced, not by the declared size.
    EXPECT_EQ(archive.extractedTotal, text.size());
}

TEST_P(StreamEntry, StopsWhenTheReaderStops) {
    const std::string text = numberedLines(5'000'000);
    const std::string bytes = archiveOf(text);
    ZipArchive archive = openArchive(bytes);
    std::string streamed;
    const auto result = streamEntry(archive, "part", [&](std::string_view piece) {
        streamed += piece;
        // The piece that reaches 300,000 bytes has already been appended when the callback returns
        // false, so the text may go past that mark but must still be an exact prefix.
        return streamed.size() < 300'000;
    });
    EXPECT_EQ(result, EntryStream::stopped);
    EXPECT_GE(streamed.size(), 300'000u);
    EXPECT_TRUE(text.starts_with(streamed));
    // An entry that was not read to its end adds nothing to the total.
    EXPECT_EQ(archive.extractedTotal, 0u);
}

TEST_P(StreamEntry, ReportsAFailureAfterTheBytesBeforeIt) {
    // Past the decoder's cap: what the decoder hands over before it stops comes first.
    const std::string text(kMaxInflatedBytes + 1, '0');
    std::size_t decoded = 0;
    // Runs the decoder directly under the same cap to learn how many bytes it delivers before it
    // gives up. That count is the yardstick for both ways of streaming below.
    LimitedByteSink counter(kMaxInflatedBytes,
                            [&](std::string_view piece) { decoded += piece.size(); });
    EXPECT_THROW(inflate(testing_support::deflateRaw(text), counter), ExpansionLimitExceeded);
    // If nothing were delivered, the comparison at the end would hold without proving anything.
    ASSERT_GT(decoded, 0u);

    const std::string bytes = archiveOf(text);
    ZipArchive archive = openArchive(bytes);
    std::size_t streamed = 0;
    const auto read = [&] {
        streamEntry(archive, "part", [&](std::string_view piece) {
            streamed += piece.size();
            return true;
        });
    };
    EXPECT_EQ(inputErrorOf(read), "An XLSX archive entry expands beyond the safe limit.");
    // The reader must receive every byte decoded before the failure, also when a worker runs into
    // the failure while earlier pieces are still waiting to be read.
    EXPECT_EQ(streamed, decoded);
}

TEST_P(StreamEntry, PassesOnWhatTheReaderRaises) {
    const std::string bytes = archiveOf(numberedLines(5'000'000));
    ZipArchive archive = openArchive(bytes);
    int calls = 0;
    const auto read = [&] {
        streamEntry(archive, "part", [&](std::string_view) {
            // Raised on the third piece, in the middle of the entry; the count checked below shows
            // that the reader is not called again afterwards.
            if (++calls == 3) throw InputError("The reader gave up.");
            return true;
        });
    };
    // Like a failure of the decoder, what leaves the reader is a damaged part.
    EXPECT_EQ(inputErrorOf(read), "The XLSX file contains a damaged part.");
    EXPECT_EQ(calls, 3);
}

// The two declared sizes lie on either side of the 1 MiB threshold, so each test above runs once
// per route. The function only supplies the test name's suffix, which GoogleTest limits to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(HereAndAhead, StreamEntry, ::testing::Values(1000u, 2u << 20),
                         [](const ::testing::TestParamInfo<std::uint32_t>& declared) {
                             return declared.param < (1u << 20) ? "OnThisThread" : "OnAWorker";
                         });

}  // namespace
}  // namespace tessaline
