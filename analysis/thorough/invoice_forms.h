// How thorough checks compare two invoice numbers beyond "equal" and "nearly identical": the
// ways a number is typed again wrongly, and the way a vendor's next bill differs from its last.
// Every function but foldedInvoiceKey takes keys in invoiceKey form (a-z and 0-9 only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/duplicates/search_budget.h"

namespace tessaline {

// The invoice key of a cell's text with the leading zeros of every number in the text dropped
// (a number of zeros keeps one) and look-alike characters read as digits (o as 0; i and l as 1;
// s as 5; b as 8; z as 2): "INV-10O5", "INV-001005" and "inv 1005" all give "1nv1005", and
// "FC-2023-0002559" gives what "FC-2023-2559" gives. Two numbers typed from one paper bill
// mostly agree here.
std::string foldedInvoiceKey(std::string_view text);

// What made two unequal keys with equal folded forms differ, for telling the user: the first
// look-alike character read as another ('o' read as '0'), or leading zeros.
struct InvoiceFold {
    char typed = 0;  // the character as one key has it, 0 for leading zeros
    char readAs = 0;
};
InvoiceFold describeFold(std::string_view a, std::string_view b);

// True when b is a with two adjacent, different characters swapped: "inv1234" / "inv1324".
bool differByOneSwap(std::string_view a, std::string_view b);

// True when the keys differ only in the number they end with, and by less than
// kCounterSpan: "rent41204" / "rent41205", "inv4410" / "inv4417". A vendor numbers its bills in
// sequence, so such keys are two bills, not one typed twice. Not for a swap of two digits.
bool differByCounter(std::string_view a, std::string_view b);

// Bills of one vendor for one amount rarely lie further apart in its numbering than this, while
// a mistyped digit mostly moves the number by a hundred or more, or not at its end.
inline constexpr std::uint64_t kCounterSpan = 100;

// Damerau's restricted edit distance (a swap of adjacent characters is one edit) is at most
// maxEdits. Spends a step per cell; none when the budget runs out.
std::optional<bool> withinSwapEditDistance(std::string_view a, std::string_view b,
                                           std::size_t maxEdits, SearchBudget& budget);

// Whether two keys are specific enough that an equal pair under different vendors is no
// coincidence: at least kSpecificKeyLength characters, of which kSpecificKeyDigits digits.
// "1", "100", "01" and "inv12" are not.
bool isSpecificInvoiceKey(std::string_view key);
inline constexpr std::size_t kSpecificKeyLength = 6;
inline constexpr std::size_t kSpecificKeyDigits = 4;

}  // namespace tessaline
