#include "intake/xlsx/shared_strings.h"

#include <utility>

#include "core/memory/huge_pages.h"
#include "core/text/unicode_text.h"
#include "intake/xlsx/xml_part.h"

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
    if (depth_ == textDepth_) textDepth_ = 0;
    if (depth_ == stringDepth_) {
        const std::size_t begin = ends_.empty() ? 0 : ends_.back();
        blank_.push_back(isBlankText(std::string_view(joined_).substr(begin)));
        ends_.push_back(static_cast<std::uint32_t>(joined_.size()));
        stringDepth_ = 0;
    }
    --depth_;
    return true;
}

void PlainSharedStringsReader::text(std::string_view text) {
    if (textDepth_ != 0) joined_ += text;
}

void PlainSharedStringsReader::reserve(std::size_t partBytes) {
    constexpr std::size_t kSmallestStringBytes = std::string_view("<si><t></t></si>").size();
    reserveLarge(joined_, partBytes);
    reserveLarge(ends_, partBytes / kSmallestStringBytes);
}

SharedStrings PlainSharedStringsReader::take() {
    SharedStrings strings{SharedText::fromString(std::move(joined_)), std::move(ends_), std::move(blank_)};
    joined_.clear();
    ends_.clear();
    blank_.clear();
    return strings;
}

SharedStrings sharedStringsFromTree(pugi::xml_node document) {
    std::string joined;
    std::vector<std::uint32_t> ends;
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
