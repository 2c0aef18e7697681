/*
 * Turns shared-string XML into one joined text, with an end offset and a blank flag for each
 * string in document order. A streamed string arrives either through start, text and end calls or
 * whole through readWholeElement; both append to joined_ and close the string in endString. The
 * collected strings leave through take, while sharedStringsFromTree builds the same result from a
 * parsed document.
 */
#include "intake/xlsx/shared_strings.h"

#include <utility>

#include "core/text/unicode_text.h"
#include "intake/xlsx/xml_part.h"
#include "platform/memory/huge_pages.h"

namespace tessaline {

bool PlainSharedStringsReader::startElement(std::string_view name, std::span<const XmlAttribute>) {
    ++depth_;
    const std::string_view local = localName(name);
    // An si or t inside another would count its text twice; such rare parts go to the tree.
    if (plain_xml::sameText(local, "si")) {
        if (stringDepth_ != 0) return false;
        stringDepth_ = depth_;
    } else if (plain_xml::sameText(local, "t") && stringDepth_ != 0) {
        if (textDepth_ != 0) return false;
        textDepth_ = depth_;
    }
    return true;
}

bool PlainSharedStringsReader::endElement(std::string_view) {
    // Depths are compared before depth_ drops, since startElement stored them after its increment.
    // Counting from 1 leaves 0 free to mean that none is open.
    if (depth_ == textDepth_) textDepth_ = 0;
    if (depth_ == stringDepth_) {
        endString();
        stringDepth_ = 0;
    }
    --depth_;
    return true;
}

void PlainSharedStringsReader::text(std::string_view text) {
    // Text directly in an si, such as whitespace between its t elements, is dropped.
    if (textDepth_ != 0) joined_ += text;
}

const char* PlainSharedStringsReader::readWholeElement(const char* p, const char* end) {
    // The form spreadsheet programs write for most strings: <si><t>text</t></si>, the text
    // holding nothing to decode, and non-ASCII bytes only in well-formed sequences; the scanner
    // would hand over the same text.
    constexpr char kStart[] = "<si><t>";
    constexpr char kEnd[] = "</t></si>";
    // Null leaves the string to the ordinary calls. Nothing is stored until the last check has
    // passed, so no text is added twice.
    if (stringDepth_ != 0 || !plain_xml::opensWith(p, end, kStart)) return nullptr;
    const char* textBegin = p + sizeof kStart - 1;
    std::uint8_t flags = 0;
    const char* textEnd = plain_xml::findRunEnd(textBegin, end, '<', flags);
    if (!plain_xml::opensWith(textEnd, end, kEnd)) return nullptr;
    const std::string_view text(textBegin, textEnd - textBegin);
    if (flags & (plain_xml::kReference | plain_xml::kReturn | plain_xml::kNul)) return nullptr;
    if ((flags & plain_xml::kNonAscii) && !plain_xml::isWellFormedUtf8(text)) return nullptr;
    joined_ += text;
    endString();
    return textEnd + sizeof kEnd - 1;
}

void PlainSharedStringsReader::endString() {
    // A string starts where the previous one ended: "ab" and "cde" give ends 2 and 5. An empty
    // string repeats the last end, which keeps later indices in step.
    const std::size_t begin = ends_.empty() ? 0 : ends_.back();
    blank_.push_back(isBlankText(std::string_view(joined_).substr(begin)));
    ends_.push_back(static_cast<std::uint32_t>(joined_.size()));
}

void PlainSharedStringsReader::reserve(std::size_t partBytes) {
    constexpr std::size_t kSmallestStringBytes = std::string_view("<si><t></t></si>").size();
    // A part of 1,600 bytes reserves 1,600 bytes of text and 100 ends.
    joined_.reserve(partBytes);
    ends_.reserve(partBytes / kSmallestStringBytes);
}

SharedStrings PlainSharedStringsReader::take() {
    SharedStrings strings{SharedText::fromLargeString(std::move(joined_)), std::move(ends_),
                          std::move(blank_)};
    // A moved-from container's contents are unspecified, so clearing is what makes the reader
    // empty.
    joined_.clear();
    ends_.clear();
    blank_.clear();
    return strings;
}

SharedStrings sharedStringsFromTree(pugi::xml_node document) {
    std::string joined;
    LargeVector<std::uint32_t> ends;
    std::vector<bool> blank;
    forEachDescendantElement(document, [&](pugi::xml_node element) {
        if (localName(element.name()) != "si") return;
        const std::string text = joinedTexts(element, "t");
        joined += text;
        ends.push_back(static_cast<std::uint32_t>(joined.size()));
        blank.push_back(isBlankText(text));
    });
    return {SharedText::fromString(std::move(joined)), std::move(ends), std::move(blank)};
}

}  // namespace tessaline
