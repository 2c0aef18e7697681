/*
 * Finds the cell styles that show dates or times by joining two lists gathered from the styles
 * part: the ids of custom formats whose code looks like a date, and the format id of each xf in
 * the first cellXfs. The streaming reader fills both lists as elements arrive, and the tree
 * function fills them by walking a parsed document. Both hand them to the same resolve step, so
 * the two routes share one rule for what counts as a date. Joining waits until both lists are
 * complete, since either may come first in the part.
 */
#include "intake/xlsx/date_styles.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string>
#include <utility>

#include "core/text/unicode_text.h"
#include "core/text/utf8.h"
#include "intake/xlsx/xlsx_integer.h"
#include "intake/xlsx/xml_part.h"

namespace tessaline {
namespace {

// Built-in number formats that show dates or times (ECMA-376 part 1, 18.8.30).
constexpr std::array<std::pair<int, int>, 4> kBuiltInDateFormats{
    {{14, 22}, {27, 36}, {45, 47}, {50, 58}}};

// The format id of an xf without a readable numFmtId: below every id that readXlsxInteger gives.
constexpr std::int64_t kNoFormat = INT64_MIN;

// Both ends of a range count: 14 and 22 match, 23 does not.
bool isBuiltInDateFormat(std::int64_t id) {
    return std::any_of(kBuiltInDateFormats.begin(), kBuiltInDateFormats.end(),
                       [&](const auto& range) { return id >= range.first && id <= range.second; });
}

// The text without every section from an opening character to the next closing one (an opening
// character without a closing one stays).
std::string withoutSections(std::string_view text, char open, char close) {
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The search starts after the opening character, so a quote, which opens and closes alike,
        // is not taken as its own end.
        const std::size_t closing =
            text[i] == open ? text.find(close, i + 1) : std::string_view::npos;
        if (closing != std::string_view::npos) {
            // The loop's own increment then steps past the closing character.
            i = closing;
            continue;
        }
        kept += text[i];
    }
    return kept;
}

// The text without every backslash and the character after it (unless that ends a line).
std::string withoutEscapes(std::string_view text) {
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            std::size_t next = i + 1;
            // Decoding moves next past the whole code point, so an escaped multi-byte character
            // goes entirely and leaves no stray bytes.
            if (!isLineTerminator(utf8::decodeForward(text, next))) {
                i = next;
                continue;
            }
        }
        kept += text[i++];
    }
    return kept;
}

// The value of the first attribute with this qualified name, as the tree parser finds it.
std::optional<std::string_view> attribute(std::span<const XmlAttribute> attributes,
                                          std::string_view name) {
    for (const XmlAttribute& candidate : attributes)
        if (plain_xml::sameText(candidate.name, name)) return candidate.value;
    return std::nullopt;
}

std::optional<std::int64_t> integerAttribute(std::span<const XmlAttribute> attributes,
                                             std::string_view name) {
    // A missing attribute and an unreadable number both give nullopt, so callers need only one
    // fallback.
    const auto value = attribute(attributes, name);
    return value ? readXlsxInteger(*value) : std::nullopt;
}

std::optional<std::int64_t> integerAttribute(pugi::xml_node element, const char* name) {
    const char* value = attributeValue(element, name);
    return value ? readXlsxInteger(value) : std::nullopt;
}

// The position in cellFormatIds is the style index. With ids 0, 14, 164 and 164 among the custom
// dates, styles 1 and 2 are added.
DateStyles resolve(const std::vector<std::int64_t>& cellFormatIds,
                   const std::unordered_set<std::int64_t>& customDateFormats) {
    DateStyles styles;
    for (std::size_t index = 0; index < cellFormatIds.size(); ++index) {
        const std::int64_t id = cellFormatIds[index];
        if (isBuiltInDateFormat(id) || customDateFormats.contains(id))
            styles.add(static_cast<std::int64_t>(index));
    }
    return styles;
}

}  // namespace

void DateStyles::add(std::int64_t style) {
    if (style < 0) return;
    const auto index = static_cast<std::size_t>(style);
    // Growing only to set the new last bit keeps that bit true, so equal sets have equal vectors
    // and the defaulted comparison holds.
    if (index >= isDate_.size()) isDate_.resize(index + 1);
    isDate_[index] = true;
}

bool isDateFormatCode(std::string_view code) {
    // Colour names and literals would otherwise count as date letters: [Red]0" days" loses the
    // quoted part, then [Red], leaving 0, which is no date.
    const std::string letters =
        withoutSections(withoutEscapes(withoutSections(code, '"', '"')), '[', ']');
    return letters.find_first_of("yYmMdDhHsS") != std::string::npos;
}

bool PlainDateStylesReader::startElement(std::string_view name,
                                         std::span<const XmlAttribute> attributes) {
    ++depth_;
    const std::string_view local = localName(name);
    if (plain_xml::sameText(local, "numFmt")) {
        const auto id = integerAttribute(attributes, "numFmtId");
        if (id && isDateFormatCode(attribute(attributes, "formatCode").value_or("")))
            customDateFormats_.insert(*id);
    }
    if (cellFormatsDepth_ != 0 && plain_xml::sameText(local, "xf")) {
        // An entry is added even without a readable id, because skipping one would shift the index
        // of every later style.
        cellFormatIds_.push_back(integerAttribute(attributes, "numFmtId").value_or(kNoFormat));
    } else if (!cellFormatsSeen_ && plain_xml::sameText(local, "cellXfs")) {
        cellFormatsSeen_ = true;
        cellFormatsDepth_ = depth_;
    }
    return true;
}

bool PlainDateStylesReader::endElement(std::string_view) {
    // Compared before the decrement, while depth_ is still that of the closing element. Open
    // elements have depth 1 or more, so 0 can mean that no cellXfs is open.
    if (depth_ == cellFormatsDepth_) cellFormatsDepth_ = 0;
    --depth_;
    return true;
}

DateStyles PlainDateStylesReader::take() const {
    return resolve(cellFormatIds_, customDateFormats_);
}

DateStyles dateStylesFromTree(pugi::xml_node document) {
    std::unordered_set<std::int64_t> customDateFormats;
    forEachDescendantElement(document, [&](pugi::xml_node element) {
        if (localName(element.name()) != "numFmt") return;
        const auto id = integerAttribute(element, "numFmtId");
        const char* code = attributeValue(element, "formatCode");
        if (id && isDateFormatCode(code ? code : "")) customDateFormats.insert(*id);
    });
    std::vector<std::int64_t> cellFormatIds;
    // Without a cellXfs the id list stays empty and no style is a date.
    if (const pugi::xml_node cellFormats = firstDescendant(document, "cellXfs"))
        forEachDescendantElement(cellFormats, [&](pugi::xml_node element) {
            if (localName(element.name()) == "xf")
                cellFormatIds.push_back(integerAttribute(element, "numFmtId").value_or(kNoFormat));
        });
    return resolve(cellFormatIds, customDateFormats);
}

}  // namespace tessaline
