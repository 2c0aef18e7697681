// Workbooks for hostile cases: a small one-sheet workbook whose parts a case can replace, and
// archives written record by record where a case needs what no honest writer makes (entries
// sharing one local entry, directory fields that lie).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/hostile/hostile_cases.h"

namespace tessaline::hostile {

inline constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
inline constexpr std::string_view kRelationshipsPart = "xl/_rels/workbook.xml.rels";
inline constexpr std::string_view kSharedStringsPart = "xl/sharedStrings.xml";
inline constexpr std::string_view kStylesPart = "xl/styles.xml";
inline constexpr std::string_view kSheetPart = "xl/worksheets/sheet1.xml";
inline constexpr std::array<std::string_view, 5> kAllParts{
    kWorkbookPart, kRelationshipsPart, kSharedStringsPart, kStylesPart, kSheetPart};

// What one archive entry may declare and inflate to: 32 MiB.
inline constexpr std::uint32_t kEntryCap = 33554432;

// Part name to XML text.
using Parts = std::map<std::string, std::string, std::less<>>;

// The five parts of a workbook whose sheet "Pay" reads Vendor, Amount, Date / Acme, 12.5,
// 2023-03-15: shared strings, a number and a date-styled serial.
Parts basicParts();
ExpectedTable basicTable();

// The basic sheet's row elements.
std::string basicRows();
// A worksheet holding these row elements.
std::string sheetXml(std::string_view rows);
// A sheet of Vendor, Amount and rows "v<n>", n (n from 2) that each also hold a 1 at XFD.
std::string rowsReachingXfd(std::size_t rows);
std::string inlineCell(std::string_view reference, std::string_view text);
std::string numberCell(std::string_view reference, std::string_view value);

// Every part deflated, each directory entry declaring its true size.
std::string workbookOf(const Parts& parts);
HostileFile xlsx(std::string bytes);
// The basic parts with one replaced.
Parts with(std::string_view name, std::string xml);
// The basic workbook with one part given as raw entry data (compressed with method) and a
// declared size of its own.
std::string withRawPart(std::string_view name, std::string data, std::uint16_t method,
                        std::uint32_t declared);
// The basic workbook with a 2-byte (or, when wide, 4-byte) field of the named entry's directory
// record changed.
std::string withDirectoryField(std::string_view name, std::size_t field, std::uint32_t value,
                               bool wide);

// An archive of one local entry holding data (compressed with method) that every name of the
// directory points at, each declaring declaredSize.
std::string overlappingArchive(std::span<const std::string_view> names, std::string_view data,
                               std::uint16_t method, std::uint32_t declaredSize);

// The offset of the central directory record of the entry with this name.
std::size_t directoryRecordOf(std::string_view archive, std::string_view name);
void putU16(std::string& bytes, std::size_t offset, std::uint16_t value);
void putU32(std::string& bytes, std::size_t offset, std::uint32_t value);

// Field offsets in a central directory record (ZIP application note, 4.3.12).
inline constexpr std::size_t kRecordCompressedSize = 20;
inline constexpr std::size_t kRecordUncompressedSize = 24;
inline constexpr std::size_t kRecordNameLength = 28;
inline constexpr std::size_t kRecordLocalHeaderOffset = 42;

}  // namespace tessaline::hostile
