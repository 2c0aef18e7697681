#include "intake/xlsx/xlsx_reader.h"

#include <optional>
#include <utility>

#include "core/text/unicode_text.h"
#include "intake/intake_errors.h"
#include "intake/xlsx/date_styles.h"
#include "intake/xlsx/plain_xml_scanner.h"
#include "intake/xlsx/shared_strings.h"
#include "intake/xlsx/sheet_rows.h"
#include "intake/xlsx/workbook_parts.h"
#include "intake/xlsx/xlsx_integer.h"
#include "intake/xlsx/xml_part.h"
#include "intake/zip/zip_archive.h"

namespace tessaline {
namespace {

constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
constexpr std::string_view kRelationshipsPart = "xl/_rels/workbook.xml.rels";
constexpr std::string_view kSharedStringsPart = "xl/sharedStrings.xml";
constexpr std::string_view kStylesPart = "xl/styles.xml";
constexpr std::string_view kDefaultSheetPart = "xl/worksheets/sheet1.xml";
constexpr std::string_view kDefaultSheetName = "Sheet1";

// A sheet cell takes some 30 to 40 bytes of XML (<c r="B2" s="1"><v>45123</v></c>), of which
// a few become own text. Room reserved from the declared part size at these rates seldom falls
// short, and room never used is never touched, so it costs no memory.
constexpr std::size_t kSheetBytesPerCell = 24;
constexpr std::size_t kSheetBytesPerOwnTextByte = 6;

// The part's declared size (within the archive's limits), or 0 when there is no such part.
std::size_t declaredSize(const ZipArchive& archive, std::string_view name) {
    const auto found = archive.entries.find(name);
    return found == archive.entries.end() ? 0 : found->second.uncompressedSizeHint;
}

enum class PlainRead { missing, read, notPlain };

// Streams a part through the plain scanner into reader as it is inflated. When the part turns
// out not to be plain XML, the caller reads it with the tree parser, which decides.
template <typename Reader>
PlainRead readPlainPart(ZipArchive& archive, std::string_view name, Reader& reader) {
    PlainXmlScanner scanner(reader);
    const EntryStream stream =
        streamEntry(archive, name, [&](std::string_view piece) { return scanner.feed(piece); });
    if (stream == EntryStream::missing) return PlainRead::missing;
    return stream == EntryStream::complete && scanner.finish() ? PlainRead::read
                                                               : PlainRead::notPlain;
}

// A part the workbook may lack, read by reader as it streams in, or parsed as a tree and read
// by fromTree when it is not plain; empty when there is no such part.
template <typename Reader, typename FromTree>
auto readOptionalPart(ZipArchive& archive, std::string_view name, std::string_view description,
                      Reader& reader, FromTree fromTree) -> decltype(reader.take()) {
    switch (readPlainPart(archive, name, reader)) {
        case PlainRead::missing:
            return {};
        case PlainRead::read:
            return reader.take();
        case PlainRead::notPlain:
            break;
    }
    const auto part = parseXmlPart(readRequiredEntry(archive, name), description);
    return fromTree(part->document());
}

CellGrid readSheetRows(ZipArchive& archive, const std::string& path, const SheetContext& context) {
    {
        CellGrid grid(context.sharedStrings.text);
        const std::size_t partBytes = declaredSize(archive, path);
        grid.reserveCells(partBytes / kSheetBytesPerCell);
        grid.reserveOwnText(partBytes / kSheetBytesPerOwnTextByte);
        PlainSheetRowsReader reader(context, grid);
        if (readPlainPart(archive, path, reader) == PlainRead::read) return grid;
    }
    // Also for a missing part, which readRequiredEntry reports.
    const auto part = parseXmlPart(readRequiredEntry(archive, path), "first worksheet");
    return sheetRowsFromTree(part->document(), context);
}

// The first attribute whose local name is id (r:id under any prefix), or "".
std::string sheetRelationshipId(pugi::xml_node sheet) {
    for (const pugi::xml_attribute attribute : sheet.attributes())
        if (localName(attribute.name()) == "id") return attribute.value();
    return {};
}

std::string sheetPath(ZipArchive& archive, const std::string& relationshipId) {
    const auto rels = readEntry(archive, kRelationshipsPart);
    if (!rels || relationshipId.empty()) return std::string(kDefaultSheetPart);
    const auto part = parseXmlPart(std::move(*rels), "workbook relationships");
    const pugi::xml_node document = part->document();
    for (pugi::xml_node current = document.first_child(); current;
         current = nextInDocumentOrder(current, document)) {
        if (current.type() != pugi::node_element || localName(current.name()) != "Relationship")
            continue;
        const char* id = attributeValue(current, "Id");
        if (!id || relationshipId != id) continue;
        const char* target = attributeValue(current, "Target");
        if (!target || *target == '\0') break;
        return target[0] == '/' ? normalizeZipPath(target)
                                : normalizeZipPath("xl/" + std::string(target));
    }
    return std::string(kDefaultSheetPart);
}

bool usesDate1904(const pugi::xml_node workbook) {
    const pugi::xml_node properties = firstDescendant(workbook, "workbookPr");
    const char* value = properties ? attributeValue(properties, "date1904") : nullptr;
    if (!value) return false;
    const std::string lower = asciiLower(value);
    return lower == "1" || lower == "true";
}

}  // namespace

SharedStrings readSharedStrings(ZipArchive& archive) {
    PlainSharedStringsReader reader;
    reader.reserve(declaredSize(archive, kSharedStringsPart));
    return readOptionalPart(archive, kSharedStringsPart, "shared strings", reader,
                            sharedStringsFromTree);
}

DateStyles readDateStyles(ZipArchive& archive) {
    PlainDateStylesReader reader;
    return readOptionalPart(archive, kStylesPart, "styles", reader, dateStylesFromTree);
}

XlsxSheet readXlsxRows(std::string_view bytes, RowCells cells) {
    ZipArchive archive = openArchive(bytes);
    const auto workbook =
        parseXmlPart(readRequiredEntry(archive, kWorkbookPart), "workbook metadata");
    const pugi::xml_node sheet = firstDescendant(workbook->document(), "sheet");
    if (!sheet) throw intake_errors::noWorksheet();
    const char* name = attributeValue(sheet, "name");
    XlsxSheet result;
    result.name = name ? name : std::string(kDefaultSheetName);

    const std::string path = sheetPath(archive, sheetRelationshipId(sheet));
    SheetContext context;
    context.use1904 = usesDate1904(workbook->document());
    context.dropCellsPastHeader = cells == RowCells::withinHeader;
    context.sharedStrings = readSharedStrings(archive);
    context.dateStyles = readDateStyles(archive);
    result.grid = readSheetRows(archive, path, context);
    return result;
}

}  // namespace tessaline
