#include "intake/xlsx/sheet_rows.h"

#include <algorithm>
#include <utility>

#include "core/text/unicode_text.h"
#include "intake/xlsx/cell_values.h"
#include "intake/xlsx/xlsx_integer.h"
#include "intake/xlsx/xml_part.h"

namespace tessaline {
namespace {

// A number cell's text: a date where its style shows one.
std::string numberText(std::string_view stored, std::int64_t style, const SheetContext& context) {
    if (!stored.empty() && context.dateStyles.contains(style))
        return serialToDateText(stored, context.use1904);
    return std::string(stored);
}

// The index of a shared-string cell's value, when it names one of the strings.
std::optional<std::size_t> sharedStringIndex(std::string_view stored, const SheetContext& context) {
    // Indices are written as bare digits, which need neither trimming nor saturation below this
    // many; only other texts take the general reading.
    constexpr std::size_t kPlainIndexDigits = 9;
    std::int64_t index = 0;
    bool bare = !stored.empty() && stored.size() <= kPlainIndexDigits;
    for (std::size_t i = 0; bare && i < stored.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(stored[i]) - unsigned{'0'};
        bare = digit <= 9;
        index = index * 10 + digit;
    }
    if (!bare) index = readXlsxInteger(trimText(stored)).value_or(-1);
    if (index < 0 || index >= static_cast<std::int64_t>(context.sharedStrings.size()))
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

// A cell in the form spreadsheet programs write, <c r="A1" s="2" t="s"><v>14</v></c>: each
// attribute after one space, and the values and the optional v text free of every byte that
// needs decoding or checking (no '&', '<', line end, tab, NUL or non-ASCII byte). The scanner
// would hand over the same attributes and text.
struct PlainCell {
    PlainSheetRowsReader::CellAttributes attributes;
    std::string_view value;
    bool hasValue = false;
    const char* end = nullptr;  // past </c>
};

// Past a run that holds none of those bytes, up to stop; null when the run holds one or goes
// on past end. Runs are short and of every length, so a block is tested at once rather than a
// loop ending at an unforeseeable byte.
const char* plainRunEnd(const char* p, const char* end, char stop) {
    std::uint8_t flags = 0;
    const char* stopAt = plain_xml::findRunEnd(p, end, stop, flags);
    return flags == 0 && stopAt != end ? stopAt : nullptr;
}

// Reads a cell of the plain form at p into cell, or returns false.
bool readPlainCell(const char* p, const char* end, PlainCell& cell) {
    using plain_xml::opensWith;
    if (!opensWith(p, end, "<c ")) return false;
    p += 2;
    while (p < end && *p == ' ') {
        const char* nameBegin = p + 1;
        if (nameBegin == end || !plain_xml::isNameStart(*nameBegin)) return false;
        const char* nameStop = plain_xml::nameEnd(nameBegin, end);
        if (!opensWith(nameStop, end, "=\"")) return false;
        const char* valueBegin = nameStop + 2;
        const char* valueEnd = plainRunEnd(valueBegin, end, '"');
        if (valueEnd == nullptr) return false;
        cell.attributes.note(std::string_view(nameBegin, nameStop - nameBegin),
                             std::string_view(valueBegin, valueEnd - valueBegin));
        p = valueEnd + 1;
    }
    if (!opensWith(p, end, ">")) return false;
    ++p;
    if (opensWith(p, end, "<v>")) {
        const char* valueEnd = plainRunEnd(p + 3, end, '<');
        if (valueEnd == nullptr || !opensWith(valueEnd, end, "</v>")) return false;
        cell.value = std::string_view(p + 3, valueEnd - (p + 3));
        cell.hasValue = true;
        p = valueEnd + 4;
    }
    if (!opensWith(p, end, "</c>")) return false;
    cell.end = p + 4;
    return true;
}

// The columns a row keeps (see SheetContext::dropCellsPastHeader).
std::int64_t rowWidth(const CellGrid& grid, const SheetContext& context) {
    if (!context.dropCellsPastHeader || grid.rowCount() == 0) return kMaxSheetColumn + 1;
    return static_cast<std::int64_t>(grid.cellCount(0));
}

// Appends the open row to the grid unless it is blank.
void closeRow(CellGrid& grid) {
    if (grid.openRowIsBlank()) {
        grid.discardRow();
    } else {
        grid.endRow();
    }
}

}  // namespace

PlainSheetRowsReader::CellType PlainSheetRowsReader::cellTypeNamed(std::string_view name) {
    if (name.size() == 1) {
        switch (name[0]) {
            case 's':
                return CellType::sharedString;
            case 'b':
                return CellType::boolean;
            case 'e':
                return CellType::error;
            default:
                return CellType::number;
        }
    }
    return plain_xml::sameText(name, "inlineStr") ? CellType::inlineString : CellType::number;
}

bool PlainSheetRowsReader::startElement(std::string_view name,
                                        std::span<const XmlAttribute> attributes) {
    ++depth_;
    const std::string_view local = localName(name);
    if (local.size() == 1) {
        if (rowDepth_ == 0) return true;  // cells outside rows are not read
        switch (local[0]) {
            case 'c':
                if (cellDepth_ != 0) return false;
                cellDepth_ = depth_;
                startCell(CellAttributes::of(attributes));
                break;
            case 'v':
                if (cellDepth_ != 0 && !cellHasValue_) {
                    cellHasValue_ = true;
                    valueDepth_ = depth_;
                }
                break;
            case 't':
                if (cellDepth_ == 0) break;
                if (textDepth_ != 0) return false;
                textDepth_ = depth_;
                break;
            default:
                break;
        }
    } else if (plain_xml::sameText(local, "row")) {
        if (rowDepth_ != 0) return false;
        rowDepth_ = depth_;
        nextColumn_ = 0;
        rowCells_.clear();
        rowIsBlank_ = true;
    }
    return true;
}

bool PlainSheetRowsReader::endElement(std::string_view) {
    if (depth_ == valueDepth_) valueDepth_ = 0;
    if (depth_ == textDepth_) textDepth_ = 0;
    if (depth_ == cellDepth_) {
        endCell(cellText_);
        cellDepth_ = 0;
    }
    if (depth_ == rowDepth_) {
        endRow();
        rowDepth_ = 0;
    }
    --depth_;
    return true;
}

void PlainSheetRowsReader::text(std::string_view text) {
    if (cellDepth_ == 0) return;
    if (cellType_ == CellType::inlineString ? textDepth_ != 0 : valueDepth_ != 0) cellText_ += text;
}

const char* PlainSheetRowsReader::readWholeElement(const char* p, const char* end) {
    if (rowDepth_ == 0 || cellDepth_ != 0) return nullptr;
    PlainCell cell;
    if (!readPlainCell(p, end, cell)) return nullptr;
    // What the calls for <c>, <v>, its text, </v> and </c> would do.
    startCell(cell.attributes);
    cellHasValue_ = cell.hasValue;
    endCell(cellType_ == CellType::inlineString ? std::string_view() : cell.value);
    return cell.end;
}

void PlainSheetRowsReader::CellAttributes::note(std::string_view name, std::string_view value) {
    if (name.size() != 1) return;
    std::string_view* slot = name[0] == 'r'   ? &reference
                             : name[0] == 't' ? &type
                             : name[0] == 's' ? &style
                                              : nullptr;
    // The first attribute of each name counts, as in the tree.
    if (slot != nullptr && slot->data() == nullptr) *slot = value;
}

void PlainSheetRowsReader::startCell(const CellAttributes& attributes) {
    std::int64_t column = columnIndexFromRef(attributes.reference);
    if (column == -1) column = nextColumn_;
    nextColumn_ = column + 1;
    cellColumn_ = column;
    cellType_ = attributes.type.data() ? cellTypeNamed(attributes.type) : CellType::number;
    // Only a number cell's style matters, to tell dates.
    const bool styled = cellType_ == CellType::number && attributes.style.data();
    cellStyle_ = styled ? readXlsxInteger(attributes.style).value_or(-1) : -1;
    cellHasValue_ = false;
    cellText_.clear();
}

void PlainSheetRowsReader::endCell(std::string_view stored) {
    if (cellColumn_ > kMaxSheetColumn) return;
    std::string_view text;
    std::string date;
    switch (cellType_) {
        case CellType::inlineString:
            text = stored;
            break;
        case CellType::error:
            break;
        case CellType::boolean:
            text = cellHasValue_ && stored == "1" ? "TRUE" : "FALSE";
            break;
        case CellType::sharedString: {
            const auto index = cellHasValue_ ? sharedStringIndex(stored, context_) : std::nullopt;
            if (index) {
                const SharedStrings& strings = context_.sharedStrings;
                addCell(grid_.sourceSpan(strings.begin(*index), strings.ends[*index]),
                        strings.blank[*index]);
                return;
            }
            break;
        }
        case CellType::number:
            text = stored;
            if (!text.empty() && context_.dateStyles.contains(cellStyle_)) {
                date = serialToDateText(text, context_.use1904);
                text = date;
            }
            break;
    }
    addCell(grid_.keepText(text), isBlankText(text));
}

void PlainSheetRowsReader::addCell(CellSpan span, bool blank) {
    rowCells_.push_back({cellColumn_, span, blank});
    rowIsBlank_ = rowIsBlank_ && blank;
}

void PlainSheetRowsReader::endRow() {
    if (rowIsBlank_) {  // every cell is blank, so whichever of a column's cells stays is too
        grid_.discardRow();
        return;
    }
    // By column, a later cell of a column replacing an earlier one; cells almost always come in
    // order already.
    const auto byColumn = [](const RowCell& a, const RowCell& b) { return a.column < b.column; };
    if (!std::is_sorted(rowCells_.begin(), rowCells_.end(), byColumn))
        std::stable_sort(rowCells_.begin(), rowCells_.end(), byColumn);
    const std::int64_t width = rowWidth(grid_, context_);
    std::int64_t column = 0;
    bool replaced = false;
    const RowCell* textPastWidth = nullptr;
    for (std::size_t i = 0; i < rowCells_.size(); ++i) {
        const RowCell& cell = rowCells_[i];
        if (i + 1 < rowCells_.size() && rowCells_[i + 1].column == cell.column) {
            replaced = true;
            continue;
        }
        if (cell.column >= width) {
            if (textPastWidth == nullptr && !cell.blank) textPastWidth = &cell;
            continue;
        }
        for (; column < cell.column; ++column) grid_.appendCell({});
        grid_.appendSpan(cell.span);
        ++column;
    }
    if (textPastWidth != nullptr) {
        for (; column < width; ++column) grid_.appendCell({});
        grid_.appendSpan(textPastWidth->span);
    }
    // A replaced cell may have been the only one with text.
    if (replaced) {
        closeRow(grid_);
    } else {
        grid_.endRow();
    }
}

namespace {

std::string cellValueFromTree(pugi::xml_node cell, const SheetContext& context) {
    const char* typeAttribute = attributeValue(cell, "t");
    const std::string_view type = typeAttribute ? typeAttribute : "";
    if (type == "inlineStr") return joinedTexts(cell, "t");
    if (type == "e") return "";
    const pugi::xml_node v = firstDescendant(cell, "v");
    if (type == "s") {
        const auto index = v ? sharedStringIndex(innerText(v), context) : std::nullopt;
        return index ? std::string(context.sharedStrings[*index]) : std::string();
    }
    if (type == "b") return v && innerText(v) == "1" ? "TRUE" : "FALSE";
    const char* style = attributeValue(cell, "s");
    return numberText(v ? innerText(v) : std::string(),
                      style ? readXlsxInteger(style).value_or(-1) : -1, context);
}

// One row: its cells by column, a later cell of a column replacing the earlier one.
void readRowFromTree(pugi::xml_node row, const SheetContext& context, CellGrid& grid) {
    std::vector<std::pair<std::int64_t, std::string>> cells;
    std::int64_t nextColumn = 0;
    std::int64_t maxColumn = -1;
    forEachDescendantElement(row, [&](pugi::xml_node cell) {
        if (localName(cell.name()) != "c") return;
        const char* reference = attributeValue(cell, "r");
        std::int64_t column = columnIndexFromRef(reference ? reference : "");
        if (column == -1) column = nextColumn;
        nextColumn = column + 1;
        if (column > kMaxSheetColumn) return;
        cells.emplace_back(column, cellValueFromTree(cell, context));
        maxColumn = std::max(maxColumn, column);
    });
    // Stable by column, so the last cell of a column is the last of its run.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::int64_t width = rowWidth(grid, context);
    std::size_t next = 0;
    for (std::int64_t column = 0; column <= std::min(maxColumn, width - 1); ++column) {
        std::string_view value;
        while (next < cells.size() && cells[next].first == column) value = cells[next++].second;
        grid.appendCell(value);
    }
    // Past the width, the first cell that holds text stands for all of them.
    for (; next < cells.size(); ++next) {
        const bool replaced = next + 1 < cells.size() && cells[next + 1].first == cells[next].first;
        if (replaced || isBlankText(cells[next].second)) continue;
        for (auto column = static_cast<std::int64_t>(grid.openRowCellCount()); column < width;
             ++column)
            grid.appendCell({});
        grid.appendCell(cells[next].second);
        break;
    }
    closeRow(grid);
}

}  // namespace

CellGrid sheetRowsFromTree(pugi::xml_node sheet, const SheetContext& context) {
    CellGrid grid(context.sharedStrings.text);
    forEachDescendantElement(sheet, [&](pugi::xml_node element) {
        if (localName(element.name()) == "row") readRowFromTree(element, context, grid);
    });
    return grid;
}

}  // namespace tessaline
