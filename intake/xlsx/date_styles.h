// The cell styles of a workbook whose number format shows a date or a time, read from its
// styles part.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <pugixml.hpp>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "intake/xlsx/plain_xml_scanner.h"

namespace tessaline {

// A set of style indices (positions in the cellXfs list), looked up once per cell: a bit per
// style up to the largest date style, which is never more than the styles part declares.
class DateStyles {
  public:
    DateStyles() = default;
    DateStyles(std::initializer_list<std::int64_t> styles) {
        for (const std::int64_t style : styles) add(style);
    }

    void add(std::int64_t style);
    bool contains(std::int64_t style) const {
        return style >= 0 && static_cast<std::uint64_t>(style) < isDate_.size() && isDate_[style];
    }
    bool operator==(const DateStyles&) const = default;

  private:
    std::vector<bool> isDate_;
};

// Whether a number format code shows a date or a time: what is left of it after its quoted
// literals, escaped characters and bracketed sections holds y, m, d, h or s in either case.
bool isDateFormatCode(std::string_view code);

// Collects the date styles of a styles part read by PlainXmlScanner: the custom date formats
// of its numFmt elements, wherever they stand, and the numFmtId of each xf element of its
// first cellXfs element, resolved at the end because a numFmt may follow the cellXfs.
class PlainDateStylesReader {
  public:
    bool startElement(std::string_view name, std::span<const XmlAttribute> attributes);
    bool endElement(std::string_view name);
    void text(std::string_view) {}
    DateStyles take() const;

  private:
    std::size_t depth_ = 0;
    std::size_t cellFormatsDepth_ = 0;  // of the first cellXfs while it is open
    bool cellFormatsSeen_ = false;
    std::unordered_set<std::int64_t> customDateFormats_;
    std::vector<std::int64_t> cellFormatIds_;  // kNoFormat for an xf without a readable id
};

// The same styles from a parsed styles part.
DateStyles dateStylesFromTree(pugi::xml_node document);

}  // namespace tessaline
