// Fuzz target: any bytes as a sheet part, a shared-strings part and a styles part, each read as
// it streams in and as a tree. Whenever the streamed reading accepts the part, the tree must read
// it too and give the same rows, the same strings and the same date styles; the first byte
// chooses the size of the pieces the part arrives in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/failures.h"
#include "intake/xlsx/date_styles.h"
#include "intake/xlsx/plain_xml_scanner.h"
#include "intake/xlsx/shared_strings.h"
#include "intake/xlsx/sheet_rows.h"
#include "intake/xlsx/xml_part.h"
#include "tests/support/grid_rows.h"

namespace {

const tessaline::SheetContext& context() {
    static const tessaline::SheetContext shared = [] {
        tessaline::SheetContext made;
        const auto part = tessaline::parseXmlPart(
            "<sst><si><t>Vendor</t></si><si><t> </t></si></sst>", "shared strings");
        made.sharedStrings = tessaline::sharedStringsFromTree(part->document());
        made.dateStyles = {1, 2};
        return made;
    }();
    return shared;
}

// Whether the scanner takes the whole part, fed in pieces of this size.
template <typename Reader>
bool streamed(std::string_view xml, std::size_t pieceBytes, Reader& reader) {
    tessaline::PlainXmlScanner scanner(reader);
    bool plain = true;
    for (std::size_t at = 0; plain && at < xml.size(); at += pieceBytes)
        plain = scanner.feed(xml.substr(at, pieceBytes));
    return plain && scanner.finish();
}

// The tree of a part the streamed reading accepted; it must parse.
std::unique_ptr<tessaline::XmlPart> tree(std::string_view xml) {
    try {
        return tessaline::parseXmlPart(std::string(xml), "part");
    } catch (const tessaline::InputError&) {
        std::abort();  // the streamed reading accepted what the tree refuses
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t pieceBytes = 1 + data[0] % 64;
    const std::string_view xml(reinterpret_cast<const char*>(data) + 1, size - 1);

    tessaline::CellGrid grid(context().sharedStrings.text);
    tessaline::PlainSheetRowsReader rows(context(), grid);
    if (streamed(xml, pieceBytes, rows)) {
        const auto part = tree(xml);
        if (tessaline::testing_support::gridRows(tessaline::sheetRowsFromTree(
                part->document(), context())) != tessaline::testing_support::gridRows(grid))
            std::abort();
    }

    tessaline::PlainSharedStringsReader strings;
    if (streamed(xml, pieceBytes, strings)) {
        const auto part = tree(xml);
        const tessaline::SharedStrings read = strings.take();
        const tessaline::SharedStrings fromTree =
            tessaline::sharedStringsFromTree(part->document());
        if (read.text.view() != fromTree.text.view() || read.ends != fromTree.ends ||
            read.blank != fromTree.blank)
            std::abort();
    }

    tessaline::PlainDateStylesReader styles;
    if (streamed(xml, pieceBytes, styles)) {
        const auto part = tree(xml);
        if (!(tessaline::dateStylesFromTree(part->document()) == styles.take())) std::abort();
    }
    return 0;
}
