/*
 * Makes the workbooks that the hostile cases start from and the ways to spoil them. Most begin
 * with the same valid parts and change one thing: a part's XML, the raw data of one entry, or one
 * field of the directory in the finished archive. A case's outcome can therefore be put down to
 * that change. Only the archive of overlapping entries is written byte by byte, without
 * ZipBuilder. The basic parts and the basic table describe the same content and must change
 * together.
 */
#include "tests/hostile/workbook_builder.h"

#include <stdexcept>
#include <utility>

#include "tests/support/zip_builder.h"

namespace tessaline::hostile {
namespace {

void appendU16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

// Low half first, so the number 0x04034B50 comes out as the bytes 50 4B 03 04, "PK" and two more,
// as ZIP's little-endian fields require.
void appendU32(std::string& out, std::uint32_t value) {
    appendU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    appendU16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

// The parts depend on each other: the workbook's r:id leads through the relationships to the
// sheet, whose cells point into the shared strings and the styles by position. Reordering either
// list changes the table.
Parts basicParts() {
    return {
        {std::string(kWorkbookPart),
         R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="Pay" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {std::string(kRelationshipsPart),
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {std::string(kSharedStringsPart),
         "<sst><si><t>Vendor</t></si><si><t>Amount</t></si><si><t>Date</t></si><si><t>Acme</t></"
         "si></sst>"},
        {std::string(kStylesPart),
         R"(<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)"},
        {std::string(kSheetPart), sheetXml(basicRows())},
    };
}

// A cell with t="s" holds an index into the shared strings, so 3 is "Acme". C2 has s="1", the
// second cell format, whose number format 14 is a date; day 45000 is therefore read as 2023-03-15.
std::string basicRows() {
    return R"(<row><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>)"
           R"(<row><c r="A2" t="s"><v>3</v></c><c r="B2"><v>12.5</v></c><c r="C2" s="1"><v>45000</v></c></row>)";
}

ExpectedTable basicTable() {
    return {"Pay", {"Vendor", "Amount", "Date"}, {{"Acme", "12.5", "2023-03-15"}}};
}

std::string sheetXml(std::string_view rows) {
    return "<worksheet><sheetData>" + std::string(rows) + "</sheetData></worksheet>";
}

std::string rowsReachingXfd(std::size_t rows) {
    std::string xml = "<row>" + inlineCell("A1", "Vendor") + inlineCell("B1", "Amount") + "</row>";
    // Row 1 is the header, so the data rows are numbered from 2 to rows + 1. One data row gives A2
    // "v2", B2 2 and XFD2 1, the last in column 16,384 and far outside the two-column header.
    for (std::size_t i = 2; i < rows + 2; ++i) {
        const std::string n = std::to_string(i);
        xml += "<row>" + inlineCell("A" + n, "v" + n) + numberCell("B" + n, n) +
               numberCell("XFD" + n, "1") + "</row>";
    }
    return sheetXml(xml);
}

// Keeps the text in the cell itself, so the shared strings are not needed. The text is not
// escaped: a "<" or "&" in it would become markup.
std::string inlineCell(std::string_view reference, std::string_view text) {
    return R"(<c r=")" + std::string(reference) + R"(" t="inlineStr"><is><t>)" + std::string(text) +
           "</t></is></c>";
}

std::string numberCell(std::string_view reference, std::string_view value) {
    return R"(<c r=")" + std::string(reference) + R"("><v>)" + std::string(value) + "</v></c>";
}

std::string workbookOf(const Parts& parts) {
    testing_support::ZipBuilder zip;
    for (const auto& [name, xml] : parts) zip.deflated(name, xml);
    return zip.build();
}

HostileFile xlsx(std::string bytes) { return {"hostile.xlsx", std::move(bytes)}; }

// Replaces the part of that name, or adds it when the basic workbook has none.
Parts with(std::string_view name, std::string xml) {
    Parts parts = basicParts();
    parts[std::string(name)] = std::move(xml);
    return parts;
}

// data goes in as it is, so it must already have the form that method names: a DEFLATE stream for
// 8, plain bytes for 0. declared is the uncompressed size the entry claims and need not be true.
std::string withRawPart(std::string_view name, std::string data, std::uint16_t method,
                        std::uint32_t declared) {
    testing_support::ZipBuilder zip;
    for (const auto& [partName, xml] : basicParts()) {
        // The basic version is left out, so the archive holds the name once, with the raw entry
        // added last.
        if (partName != name) zip.deflated(partName, xml);
    }
    zip.add({std::string(name), std::move(data), method, 0, declared, {}, {}});
    return zip.build();
}

std::string withDirectoryField(std::string_view name, std::size_t field, std::uint32_t value,
                               bool wide) {
    std::string archive = workbookOf(basicParts());
    const std::size_t record = directoryRecordOf(archive, name);
    // The width must be that of the field: four bytes written over a two-byte field would also
    // change the field after it. A narrow write keeps only the low 16 bits of value.
    if (wide) {
        putU32(archive, record + field, value);
    } else {
        putU16(archive, record + field, static_cast<std::uint16_t>(value));
    }
    return archive;
}

std::string overlappingArchive(std::span<const std::string_view> names, std::string_view data,
                               std::uint16_t method, std::uint32_t declaredSize) {
    // The single local header can hold only one name and cannot match every directory record, so
    // these archives also need a reader that goes by the directory's names.
    constexpr std::string_view kLocalName = "kernel";
    std::string out;
    appendU32(out, 0x04034B50);  // local header signature
    appendU16(out, 20);          // version needed
    appendU16(out, 0);           // flags
    appendU16(out, method);
    appendU32(out, 0);  // time, date
    appendU32(out, 0);  // CRC-32 (not checked)
    // The true length of the data, here and in each record, so that all entries can be read in
    // full; only declaredSize may lie.
    appendU32(out, static_cast<std::uint32_t>(data.size()));
    appendU32(out, declaredSize);
    appendU16(out, static_cast<std::uint16_t>(kLocalName.size()));
    appendU16(out, 0);  // extra length
    out += kLocalName;
    out += data;
    const auto directoryStart = static_cast<std::uint32_t>(out.size());
    // Each further name costs a record of 46 bytes and the name, yet brings the whole expanded
    // data once more.
    for (const std::string_view name : names) {
        appendU32(out, 0x02014B50);  // central directory header signature
        appendU16(out, 20);          // version made by
        appendU16(out, 20);          // version needed
        appendU16(out, 0);           // flags
        appendU16(out, method);
        appendU32(out, 0);  // time, date
        appendU32(out, 0);  // CRC-32
        appendU32(out, static_cast<std::uint32_t>(data.size()));
        appendU32(out, declaredSize);
        appendU16(out, static_cast<std::uint16_t>(name.size()));
        appendU16(out, 0);  // extra length
        appendU16(out, 0);  // comment length
        appendU16(out, 0);  // disk number start
        appendU16(out, 0);  // internal attributes
        appendU32(out, 0);  // external attributes
        appendU32(out, 0);  // every entry at the one local header
        out += name;
    }
    // Measured before the end record is appended, so it covers the records alone.
    const auto directorySize = static_cast<std::uint32_t>(out.size() - directoryStart);
    appendU32(out, 0x06054B50);  // end of central directory signature
    appendU16(out, 0);           // this disk
    appendU16(out, 0);           // directory's disk
    appendU16(out, static_cast<std::uint16_t>(names.size()));
    appendU16(out, static_cast<std::uint16_t>(names.size()));
    appendU32(out, directorySize);
    appendU32(out, directoryStart);
    appendU16(out, 0);  // comment length
    return out;
}

// Finds the record by signature and name together, because the four signature bytes may also turn
// up inside compressed data.
std::size_t directoryRecordOf(std::string_view archive, std::string_view name) {
    constexpr std::string_view kSignature = "PK\x01\x02";
    constexpr std::size_t kNameOffset = 46;
    for (std::size_t at = archive.find(kSignature); at != std::string_view::npos;
         at = archive.find(kSignature, at + 1)) {
        // The length is two bytes, low one first. They are read as unsigned, or a byte from 0x80
        // up would spread its sign over the higher bits.
        const std::size_t length = static_cast<unsigned char>(archive[at + kRecordNameLength]) |
                                   static_cast<unsigned char>(archive[at + kRecordNameLength + 1])
                                       << 8;
        // The lengths are compared first, so a name that merely begins with the wanted one does
        // not match.
        if (length == name.size() && archive.substr(at + kNameOffset, length) == name) return at;
    }
    // A misspelt part name ends the case here instead of leaving the archive unchanged;
    // expectOutcomes catches only InputError, so the test fails.
    throw std::logic_error("no directory record for " + std::string(name));
}

// Overwrites in place and does not lengthen the string, so offset + 1 must lie inside it; for
// putU32 that is offset + 3.
void putU16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

void putU32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    putU16(bytes, offset, static_cast<std::uint16_t>(value & 0xFFFF));
    putU16(bytes, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace tessaline::hostile
