// The shared strings of a workbook: the texts that string cells refer to by index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/shared_text.h"
#include "intake/xlsx/plain_xml_scanner.h"

namespace tessaline {

// All strings joined in one text, which a sheet's grid takes as its source: a string cell is
// then a span of it, never a copy.
struct SharedStrings {
    SharedText text;
    LargeVector<std::uint32_t> ends;  // where each string ends in text
    // Whether each string is blank: known without reading the text, which a sheet's cells
    // refer to in no order, each reference a likely cache miss.
    std::vector<bool> blank;

    std::size_t size() const { return ends.size(); }
    std::size_t begin(std::size_t index) const { return index == 0 ? 0 : ends[index - 1]; }
    std::string_view operator[](std::size_t index) const {
        return text.view().substr(begin(index), ends[index] - begin(index));
    }
};

// Collects the strings of a part read by PlainXmlScanner: one per si element, the texts of the
// t elements below it joined.
class PlainSharedStringsReader {
  public:
    bool startElement(std::string_view name, std::span<const XmlAttribute> attributes);
    bool endElement(std::string_view name);
    void text(std::string_view text);
    // A string in the plain form, read whole.
    const char* readWholeElement(const char* p, const char* end);
    // Room for the strings of a part of this many bytes, which they never outgrow.
    void reserve(std::size_t partBytes);
    // The strings; the reader is empty afterwards.
    SharedStrings take();

  private:
    void endString();

    std::size_t depth_ = 0;
    std::size_t stringDepth_ = 0;  // of the open si element, 0 outside one
    std::size_t textDepth_ = 0;    // of the open t element inside it, 0 outside one
    LargeString joined_;
    LargeVector<std::uint32_t> ends_;
    std::vector<bool> blank_;
};

// The same strings from a parsed part.
SharedStrings sharedStringsFromTree(pugi::xml_node document);

}  // namespace tessaline
