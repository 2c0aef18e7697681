// The parts of a workbook as XML trees, and the few ways the reader walks them. Element names
// are matched on their local name (x:row is row); trees are walked without recursion, so a
// part of a million nested elements costs no stack.
#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace tessaline {

// A parsed part. The tree points into the part's text, which it owns: parsing works in place,
// so a 32 MiB sheet is not copied again.
class XmlPart {
  public:
    const pugi::xml_document& document() const { return document_; }

  private:
    friend std::unique_ptr<XmlPart> parseXmlPart(std::string bytes, std::string_view description);
    std::string text_;
    pugi::xml_document document_;
};

// Decodes the bytes as UTF-8 (malformed sequences become U+FFFD), refuses any document type or
// entity declaration before parsing ("The XLSX file contains unsupported XML declarations."),
// drops a leading byte-order mark and parses. A part that is not well-formed, or whose tree
// would take more than 256 MiB, gives "The XLSX file contains invalid <description>."
std::unique_ptr<XmlPart> parseXmlPart(std::string bytes, std::string_view description);

// The part of a qualified name after its prefix.
inline std::string_view localName(std::string_view qualifiedName) {
    for (std::size_t i = qualifiedName.size(); i-- > 0;)
        if (qualifiedName[i] == ':') return qualifiedName.substr(i + 1);
    return qualifiedName;
}

// The node after current in document order, staying below root; empty after the last one.
inline pugi::xml_node nextInDocumentOrder(pugi::xml_node current, pugi::xml_node root) {
    if (current.first_child()) return current.first_child();
    while (current != root && !current.next_sibling()) current = current.parent();
    return current == root ? pugi::xml_node() : current.next_sibling();
}

// Calls visit for every element below node, in document order (node excluded).
template <typename Visit>
void forEachDescendantElement(pugi::xml_node node, Visit visit) {
    for (pugi::xml_node current = node.first_child(); current;
         current = nextInDocumentOrder(current, node))
        if (current.type() == pugi::node_element) visit(current);
}

// The first element below node with this local name, or an empty node.
pugi::xml_node firstDescendant(pugi::xml_node node, std::string_view name);

// All text and CDATA below node, joined in document order; not trimmed.
std::string innerText(pugi::xml_node node);

// The inner texts of all elements below node with this local name, joined in document order.
std::string joinedTexts(pugi::xml_node node, std::string_view name);

// The value of the attribute with this qualified name, or none.
const char* attributeValue(pugi::xml_node element, const char* qualifiedName);

}  // namespace tessaline
