/*
 * Normalises invoice numbers and compares them in the ways a retyped number differs from its
 * original. Folding drops leading zeros and reads look-alike letters as digits, so that equal
 * folded keys stand for one likely number, and describeFold finds what the folding hid. The other
 * tests work on unfolded keys: a swap or a small edit distance speaks for a typing slip, a nearby
 * trailing number for the vendor's next bill. Just the edit distance costs search budget, and it
 * can end without an answer.
 */
#include "analysis/thorough/invoice_forms.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "analysis/duplicates/text_keys.h"

namespace tessaline {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digit a look-alike letter is read as, or the character itself.
char readAsDigit(char c) {
    switch (c) {
        case 'o':
            return '0';
        case 'i':
        case 'l':
            return '1';
        case 's':
            return '5';
        case 'b':
            return '8';
        case 'z':
            return '2';
        default:
            return c;
    }
}

// The key with the leading zeros of its digit runs dropped, a run of zeros keeping one.
std::string withoutLeadingZeros(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        const bool runStart = i == 0 || !isDigit(key[i - 1]);
        // Zeros are dropped just where a digit run starts, so "inv0010" gives "inv10" and "1005"
        // keeps its inner zeros.
        if (runStart && key[i] == '0') {
            std::size_t end = i;
            while (end < key.size() && key[end] == '0') ++end;
            if (end == key.size() || !isDigit(key[end])) out.push_back('0');
            // The loop's own step then lands on end. A digit there follows a zero, so it does not
            // count as a new run and is copied as it is.
            i = end - 1;
            continue;
        }
        out.push_back(key[i]);
    }
    return out;
}

// Where the number a key ends with begins: key.size() when it ends with no digit.
std::size_t trailingNumberStart(std::string_view key) {
    std::size_t start = key.size();
    while (start > 0 && isDigit(key[start - 1])) --start;
    return start;
}

// Gives nothing for an empty text or a number past 64 bits, so that callers treat very long
// numbers as not comparable instead of comparing wrapped values.
std::optional<std::uint64_t> numberOf(std::string_view digits) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string foldedInvoiceKey(std::string_view text) {
    std::string folded;
    // Zeros must go while the separators are still there: in "FC-2023-0002559" they start a run,
    // but in the joined key "fc20230002559" they would sit inside one and stay.
    appendInvoiceKey(withoutLeadingZeros(text), folded);
    // Comes after the key is made, as readAsDigit knows lower-case letters alone.
    std::transform(folded.begin(), folded.end(), folded.begin(), readAsDigit);
    return folded;
}

InvoiceFold describeFold(std::string_view a, std::string_view b) {
    const std::string plainA = withoutLeadingZeros(a);
    const std::string plainB = withoutLeadingZeros(b);
    // Keys that become equal here differed in leading zeros, which the empty result stands for.
    if (plainA == plainB || plainA.size() != plainB.size()) return {};
    for (std::size_t i = 0; i < plainA.size(); ++i) {
        if (plainA[i] == plainB[i]) continue;
        // Takes the side that is not a digit: "inv10o5" and "inv1005" give 'o' read as '0'. When
        // both are letters, as with 'i' and 'l', a's letter is reported.
        const char letter = isDigit(plainA[i]) ? plainB[i] : plainA[i];
        return {letter, readAsDigit(letter)};
    }
    return {};
}

bool differByOneSwap(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    std::size_t first = 0;
    while (first < a.size() && a[first] == b[first]) ++first;
    // Covers equal keys, where first has reached the end, and a difference in the last character,
    // which has no neighbour to swap with. It also keeps the reads at first + 1 in range.
    if (first + 1 >= a.size()) return false;
    return a[first] != a[first + 1] && a[first] == b[first + 1] && a[first + 1] == b[first] &&
           a.substr(first + 2) == b.substr(first + 2);
}

bool differByCounter(std::string_view a, std::string_view b) {
    const std::size_t startA = trailingNumberStart(a);
    const std::size_t startB = trailingNumberStart(b);
    if (startA == a.size() || startB == b.size()) return false;
    if (a.substr(0, startA) != b.substr(0, startB) || a == b) return false;
    const auto numberA = numberOf(a.substr(startA));
    const auto numberB = numberOf(b.substr(startB));
    // Equal numbers here differ in leading zeros, as "inv007" and "inv7" do: one number written
    // twice, not two bills.
    if (!numberA || !numberB || *numberA == *numberB) return false;
    // Subtracts the smaller from the larger, since an unsigned difference would wrap round.
    const std::uint64_t apart = *numberA > *numberB ? *numberA - *numberB : *numberB - *numberA;
    // "inv1234" and "inv1243" are only 9 apart, but the swap test keeps them from passing as two
    // bills.
    return apart < kCounterSpan && !differByOneSwap(a, b);
}

std::optional<bool> withinSwapEditDistance(std::string_view a, std::string_view b,
                                           std::size_t maxEdits, SearchBudget& budget) {
    const std::size_t longer = std::max(a.size(), b.size());
    const std::size_t shorter = std::min(a.size(), b.size());
    // Each edit changes the length by at most one, so this settles many pairs before any budget is
    // spent.
    if (longer - shorter > maxEdits) return false;
    // Three rows of the table: two back, one back, this one.
    std::vector<std::size_t> twoBack(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    std::size_t previousBest = 0;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Paid a whole row at a time. Running out means the answer is unknown, which callers must
        // not take for "too far apart".
        if (!budget.spend(b.size() + 1)) return std::nullopt;
        current[0] = i;
        std::size_t rowBest = current[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            std::size_t best = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
            // For "ab" and "ba" the last cell takes twoBack[0] + 1 = 1, where substitutions alone
            // would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, twoBack[j - 2] + 1);
            current[j] = best;
            rowBest = std::min(rowBest, best);
        }
        // A later row's cells come from the two rows before it (a swap reaches two back), so two
        // rows past the limit settle it.
        if (rowBest > maxEdits && previousBest > maxEdits) return false;
        previousBest = rowBest;
        // After both swaps previous holds the row just filled and twoBack the one before; current
        // gets the oldest row, which the next round overwrites. That is why the result is read
        // from previous.
        std::swap(twoBack, previous);
        std::swap(previous, current);
    }
    return previous[b.size()] <= maxEdits;
}

// Digits count wherever they stand: "ab1234" just qualifies with six characters and four digits.
bool isSpecificInvoiceKey(std::string_view key) {
    const auto digits = static_cast<std::size_t>(std::count_if(key.begin(), key.end(), isDigit));
    return key.size() >= kSpecificKeyLength && digits >= kSpecificKeyDigits;
}

}  // namespace tessaline
