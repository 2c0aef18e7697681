// The rows of a sheet part: each row element's cells by column, as texts.
#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_grid.h"
#include "intake/xlsx/date_styles.h"
#include "intake/xlsx/plain_xml_scanner.h"
#include "intake/xlsx/shared_strings.h"

namespace tessaline {

// What turns a cell's stored value into its text.
struct SheetContext {
    SharedStrings sharedStrings;
    DateStyles dateStyles;
    bool use1904 = false;
    // A table reads only the header's width of each row, and beyond it only whether some cell
    // holds text. With this set, the cells of later rows past the first row's width are left
    // out except the first that holds text, so that rows reaching far right (a cell at XFD)
    // cost memory by their cells, not by 16,384 columns each.
    bool dropCellsPastHeader = false;
};

// Builds the rows of a sheet read by PlainXmlScanner into a grid whose source is the shared
// strings' text. Gives up on rows or cells nested in their own kind, and on t elements nested
// in each other inside a cell, whose texts a tree reading would count twice.
class PlainSheetRowsReader {
  public:
    PlainSheetRowsReader(const SheetContext& context, CellGrid& grid)
        : context_(context), grid_(grid) {}

    bool startElement(std::string_view name, std::span<const XmlAttribute> attributes);
    bool endElement(std::string_view name);
    void text(std::string_view text);
    // A cell in the plain form that spreadsheet programs write, read whole.
    const char* readWholeElement(const char* p, const char* end);

    // The attributes of a cell that the reader uses: the first of each name; a view with null data
    // where there is none.
    struct CellAttributes {
        std::string_view reference;
        std::string_view type;
        std::string_view style;

        void note(std::string_view name, std::string_view value);
        static CellAttributes of(std::span<const XmlAttribute> attributes) {
            CellAttributes found;
            for (const XmlAttribute& attribute : attributes)
                found.note(attribute.name, attribute.value);
            return found;
        }
    };

  private:
    enum class CellType { number, sharedString, inlineString, boolean, error };
    // A cell of the open row, its text already in the grid.
    struct RowCell {
        std::int64_t column;
        CellSpan span;
        bool blank;
    };

    static CellType cellTypeNamed(std::string_view name);
    void startCell(const CellAttributes& attributes);
    // stored: the text of the cell's first v, or of its t elements for an inline string.
    void endCell(std::string_view stored);
    void endRow();
    void addCell(CellSpan span, bool blank);

    const SheetContext& context_;
    CellGrid& grid_;
    std::size_t depth_ = 0;
    // Depths of the open row, cell, first v of the cell and t in the cell; 0 when none is open.
    std::size_t rowDepth_ = 0;
    std::size_t cellDepth_ = 0;
    std::size_t valueDepth_ = 0;
    std::size_t textDepth_ = 0;

    std::int64_t nextColumn_ = 0;
    std::vector<RowCell> rowCells_;
    bool rowIsBlank_ = true;

    std::int64_t cellColumn_ = 0;
    CellType cellType_ = CellType::number;
    std::int64_t cellStyle_ = -1;
    bool cellHasValue_ = false;  // a v element was seen
    std::string cellText_;       // the text of its first v, or of its t elements for inline strings
};

// The same rows from a parsed sheet part, into a grid whose source is the shared strings' text.
CellGrid sheetRowsFromTree(pugi::xml_node sheet, const SheetContext& context);

}  // namespace tessaline
