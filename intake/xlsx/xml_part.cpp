#include "intake/xlsx/xml_part.h"

#include <cstdlib>
#include <limits>
#include <mutex>

#include "core/text/utf8.h"
#include "intake/intake_errors.h"

namespace tessaline {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The most memory the tree of one part may take. A sheet written by a spreadsheet program
// takes some 6 bytes of tree per byte of XML, so the largest part (32 MiB) fits; a part made
// of tiny elements (<a/>x) would take 26 bytes a byte, over 800 MB. A part that needs more
// fails to parse like a malformed one.
constexpr std::size_t kTreeBudgetBytes = std::size_t{8} * 32 * 1024 * 1024;

// What the part being parsed on this thread may still allocate. The tree parser takes its
// memory through one process-wide pair of functions; the budget is per thread, so that parts
// parsed on different threads do not share it.
thread_local std::size_t treeBytesLeft = std::numeric_limits<std::size_t>::max();

void* allocateTreeMemory(std::size_t size) {
    if (size > treeBytesLeft) return nullptr;  // the parser reports it as out of memory
    treeBytesLeft -= size;
    return std::malloc(size);
}

void releaseTreeMemory(void* memory) { std::free(memory); }

// Limits the parser's allocations on this thread to the budget while it lives.
class TreeBudget {
  public:
    TreeBudget() {
        static std::once_flag installed;
        std::call_once(installed, [] {
            pugi::set_memory_management_functions(allocateTreeMemory, releaseTreeMemory);
        });
        treeBytesLeft = kTreeBudgetBytes;
    }
    ~TreeBudget() { treeBytesLeft = std::numeric_limits<std::size_t>::max(); }
    TreeBudget(const TreeBudget&) = delete;
    TreeBudget& operator=(const TreeBudget&) = delete;
};

// Whether the text holds the ASCII word, in any letter case.
bool containsIgnoringCase(std::string_view text, std::string_view word) {
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (text[i] != '<') continue;  // both words start with "<"
        bool same = true;
        for (std::size_t k = 0; k < word.size() && same; ++k) {
            char c = text[i + k];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            same = c == word[k];
        }
        if (same) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<XmlPart> parseXmlPart(std::string bytes, std::string_view description) {
    auto part = std::make_unique<XmlPart>();
    part->text_ = utf8::isWellFormed(bytes) ? std::move(bytes) : utf8::toWellFormed(bytes);
    std::string& text = part->text_;
    // Declarations can define entities that expand without bound; no workbook part needs them.
    if (containsIgnoringCase(text, "<!DOCTYPE") || containsIgnoringCase(text, "<!ENTITY"))
        throw intake_errors::unsupportedXmlDeclarations();
    const std::size_t start =
        std::string_view(text).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;

    // Whitespace-only text stays (a rich-text run of one space is part of the string). Text
    // that is an element's first child is kept in the element itself rather than in a node of
    // its own: a sheet has one such text per cell, and a node each would add a fifth to the tree.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_embed_pcdata;
    const TreeBudget budget;
    const pugi::xml_parse_result result = part->document_.load_buffer_inplace(
        text.data() + start, text.size() - start, options, pugi::encoding_utf8);
    if (!result) throw intake_errors::invalidXml(description);
    return part;
}

pugi::xml_node firstDescendant(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_node current = node.first_child(); current;
         current = nextInDocumentOrder(current, node))
        if (current.type() == pugi::node_element && localName(current.name()) == name)
            return current;
    return {};
}

std::string innerText(pugi::xml_node node) {
    // An element's own value is the text that was its first child (see the parse options).
    std::string text = node.type() == pugi::node_element ? node.value() : "";
    for (pugi::xml_node current = node.first_child(); current;
         current = nextInDocumentOrder(current, node)) {
        const pugi::xml_node_type type = current.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata || type == pugi::node_element)
            text += current.value();
    }
    return text;
}

std::string joinedTexts(pugi::xml_node node, std::string_view name) {
    std::string text;
    forEachDescendantElement(node, [&](pugi::xml_node element) {
        if (localName(element.name()) == name) text += innerText(element);
    });
    return text;
}

const char* attributeValue(pugi::xml_node element, const char* qualifiedName) {
    const pugi::xml_attribute attribute = element.attribute(qualifiedName);
    return attribute ? attribute.value() : nullptr;
}

}  // namespace tessaline
