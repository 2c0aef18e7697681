// Hostile text files: a field that never closes, the row limit, NUL bytes, invalid UTF-8, broken
// UTF-16 and rows of a million cells.
#include <string>
#include <string_view>
#include <vector>

#include "tests/hostile/hostile_cases.h"

namespace tessaline::hostile {
namespace {

// The largest file the user may pick: 20 MB.
constexpr std::size_t kUserFileBytes = 20971520;
// A CSV file may hold the header and this many data rows.
constexpr std::size_t kMaxDataRows = 200000;
// The most columns a header may have; wideTextRows writes one more.
constexpr std::size_t kMaxColumns = 1048576;
// Below kMaxColumns, so the wide data row is read and cut to the header's width, not refused.
constexpr std::size_t kHugeRowCells = 1000000;

HostileFile csv(std::string bytes) { return {"hostile.csv", std::move(bytes)}; }

// Each byte as the character of the same value.
std::string latin1(std::string_view bytes) {
    // Gives the UTF-8 text expected when a file is read as Latin-1. A byte from 0x80 up becomes
    // two: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. The unsigned value keeps the shift
    // from working on a negative char.
    std::string text;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80) {
            text += byte;
        } else {
            text += static_cast<char>(0xC0 | (value >> 6));
            text += static_cast<char>(0x80 | (value & 0x3F));
        }
    }
    return text;
}

std::string utf16LittleEndian(const std::vector<char16_t>& units) {
    // The byte order mark comes first, then each unit with its low byte first: 0xD83D is written
    // as 3D D8.
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Widens each char as it is, which is right only for ASCII; where char is signed, a byte from 0x80
// up would turn into a unit such as 0xFFE9.
std::vector<char16_t> units(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// Lets the UTF-16 case join plain text and single surrogates in reading order.
std::vector<char16_t> operator+(std::vector<char16_t> a, const std::vector<char16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Fills a 20 MB file after an opening quote with delimiters, line ends and doubled quotes; the
// field ends with a letter so trimming leaves it whole.
std::string neverClosedField(std::string_view prefix) {
    // Only whole patterns are added, so the doubled quotes are not split and none of them closes
    // the field. The strict bound leaves 1 to 12 bytes for the 'z' filling. After the 15-byte
    // prefix used below, 1,747,625 patterns of 12 bytes fit and 5 bytes of 'z' bring the file to
    // exactly 20,971,520.
    constexpr std::string_view kPattern = "ab,c\r\nd\"\"e;\t";
    std::string field;
    field.reserve(kUserFileBytes);
    while (prefix.size() + field.size() + kPattern.size() < kUserFileBytes) field += kPattern;
    field.resize(kUserFileBytes - prefix.size(), 'z');
    return field;
}

// Skips the character after each quote, so d""e becomes d"e. This holds only for text whose quotes
// all come in pairs, as neverClosedField makes them.
std::string unescapedQuotes(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        text += field[i];
        if (field[i] == '"') ++i;
    }
    return text;
}

}  // namespace

std::vector<HostileCase> unclosedQuotesAndRowLimits() {
    // The prefix ends with the opening quote, so everything after it belongs to the first cell of
    // the only data row, and the second cell is expected empty.
    const std::string prefix = "Vendor,Amount\n\"";
    const std::string field = neverClosedField(prefix);
    ExpectedTable manyRows{std::nullopt, {"vendor", "amount"}, {}};
    for (std::size_t i = 0; i < kMaxDataRows; ++i)
        manyRows.rows.push_back({"v" + std::to_string(i), std::to_string(i)});
    // Writes the header and count numbered rows, with between after each row. With " ,\n\n" that
    // is a line of blank cells and an empty line, which must neither appear in the table nor count
    // towards the limit.
    const auto rows = [](std::size_t count, std::string_view between) {
        std::string text = "vendor,amount\n";
        for (std::size_t i = 0; i < count; ++i)
            text += "v" + std::to_string(i) + "," + std::to_string(i) + "\n" + std::string(between);
        return text;
    };
    // The files are made after this function has returned, so the lambdas copy what they use. The
    // limit is tested from both sides: 200,000 data rows are read and 200,001 refused. The rows of
    // a hundred cells take 101 bytes each, and 200,002 of them, header included, make 20,200,202
    // bytes, still below the 20 MB a file may have.
    return {
        {"a 20 MB file of one quoted field that never closes", [=] { return csv(prefix + field); },
         ExpectedTable{std::nullopt, {"Vendor", "Amount"}, {{unescapedQuotes(field), ""}}}},
        {"a 20 MB file of delimiters and line ends",
         [] { return csv(repeated(",,,\t \r\n", kUserFileBytes / 7)); },
         "The file needs a header row and at least one data row."},
        {"200,001 data rows", [=] { return csv(rows(kMaxDataRows + 1, "")); },
         "The file has more than 200000 rows."},
        // 20 million cells read before the row too many: the most cells a file can bring.
        {"200,001 data rows of a hundred cells, nearly all empty",
         [] { return csv(repeated("a" + std::string(99, ',') + "\n", kMaxDataRows + 2)); },
         "The file has more than 200000 rows."},
        {"200,000 data rows with blank lines between",
         [=] { return csv(rows(kMaxDataRows, " ,\n\n")); }, manyRows},
    };
}

std::vector<HostileCase> bytesAndEncodings() {
    // The first text has its length, 16, given, because a string made from the literal alone would
    // end at the first NUL. Its expected cells show that spaces around a NUL are trimmed and the
    // NUL itself is kept.
    std::vector<HostileCase> cases = {
        {"NUL bytes in cells", [] { return csv(std::string("a,b\n\0,1\n \0 ,\0\0\0\n", 16)); },
         ExpectedTable{
             std::nullopt,
             {"a", "b"},
             {{std::string(1, '\0'), "1"}, {std::string(1, '\0'), std::string(3, '\0')}}}},
        {"a megabyte of NUL bytes", [] { return csv(std::string(1048576, '\0')); },
         "The file needs a header row and at least one data row."},
        {"UTF-16 with unpaired surrogates and an odd last byte",
         [] {
             // Each surrogate without a partner becomes one U+FFFD (EF BF BD). 0xDC00 before
             // 0xD800 is the wrong order for a pair and gives two, while 0xD83D 0xDE00 is a true
             // pair and gives U+1F600 (F0 9F 98 80).
             const std::vector<char16_t> text =
                 units("Vendor,Amount\nX") + std::vector<char16_t>{0xD800} + units(",1\n") +
                 std::vector<char16_t>{0xDC00} + units("Y,2\n") +
                 std::vector<char16_t>{0xDC00, 0xD800} + units(",3\nZ") +
                 std::vector<char16_t>{0xD83D, 0xDE00} + units(",4\nW,") +
                 std::vector<char16_t>{0xDBFF};
             // The extra byte is half a unit and is expected to add nothing: the last cell holds
             // one U+FFFD, for 0xDBFF.
             return csv(utf16LittleEndian(text) + "A");
         },
         ExpectedTable{std::nullopt,
                       {"Vendor", "Amount"},
                       {{"X\xEF\xBF\xBD", "1"},
                        {"\xEF\xBF\xBDY", "2"},
                        {"\xEF\xBF\xBD\xEF\xBF\xBD", "3"},
                        {"Z\xF0\x9F\x98\x80", "4"},
                        {"W", "\xEF\xBF\xBD"}}}},
        {"UTF-16 of the mark and one odd byte", [] { return csv("\xFF\xFE\x41"); },
         "The file needs a header row and at least one data row."},
    };
    // One ill-formed sequence makes the whole file Latin-1, the well-formed "é" before it too.
    const std::pair<const char*, std::string> invalid[] = {
        {"a lone Latin-1 letter", "\xE9"},
        {"an overlong form", "\xC0\xAF"},
        {"an encoded surrogate", "\xED\xA0\x80"},
        {"a code point past U+10FFFF", "\xF4\x90\x80\x80"},
        {"a lone continuation byte", "\x80"},
        {"a sequence cut off by the end of the file", "\xE2\x82"},
    };
    // The sequence ends the file, as the cut-off case needs. In the expected cell the bytes C3 A9
    // become C3 83 C2 A9, because each is taken as a letter of its own. The lambda copies the
    // bytes, since the array is gone when it runs.
    for (const auto& [name, bytes] : invalid) {
        cases.push_back(
            {std::string("invalid UTF-8: ") + name,
             [tail = bytes] { return csv("Vendor,Amount\nCaf\xC3\xA9," + tail); },
             ExpectedTable{
                 std::nullopt, {"Vendor", "Amount"}, {{latin1("Caf\xC3\xA9"), latin1(bytes)}}}});
    }
    return cases;
}

// "Acme,1" and 999,998 further cells make a million, of which the two under the header are kept.
// The header case has one "h" and 1,048,576 more, one cell past the limit.
std::vector<HostileCase> wideTextRows() {
    return {
        {"a million cells in one data row",
         [] { return csv("Vendor,Amount\nAcme,1" + repeated(",x", kHugeRowCells - 2)); },
         ExpectedTable{std::nullopt, {"Vendor", "Amount"}, {{"Acme", "1"}}}},
        {"a header of more than 1,048,576 cells",
         [] { return csv("h" + repeated(",h", kMaxColumns) + "\n1"); },
         "The file has more than 1048576 columns."},
    };
}

}  // namespace tessaline::hostile
