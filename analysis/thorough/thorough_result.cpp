/*
 * Turns the pairs that thorough checks found into the result shown to the user: metrics, a
 * summary, a table of pairs, findings and notes. thoroughResult drives the work. It first gets the
 * exposure, which joins pairs into groups so that a payment in several pairs counts once, then has
 * ResultWriter write one table row and one finding for each pair. Pairs name payments by index
 * into the ledger, and the ledger entry leads on to the table row whose cells are shown. Notes on
 * what was left out follow the findings.
 */
#include "analysis/thorough/thorough_result.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numeric>
#include <string>

#include "analysis/amount.h"
#include "analysis/duplicates/find_duplicates.h"
#include "analysis/duplicates/result_texts.h"

namespace tessaline {
namespace {

// The patterns of the texts shown on screen, which the interface translates, besides those
// both modes show (result_texts.h).
constexpr std::string_view kLookAlikePattern =
    "Same vendor and amount; invoice numbers equal when look-alike characters are read alike "
    "({fold}) (rows {a} and {b}).";
// Used for a lookAlikeInvoice verdict whose fold names no character (fold.typed is 0), where
// {fold} would have nothing to show.
constexpr std::string_view kLeadingZerosPattern =
    "Same vendor and amount; invoice numbers equal once leading zeros are dropped (rows {a} and "
    "{b}).";
constexpr std::string_view kSwappedPattern =
    "Same vendor and amount; invoice numbers differ only by two swapped characters (rows {a} and "
    "{b}).";
constexpr std::string_view kOtherVendorPattern =
    "Same amount and invoice number paid to another vendor record, \u201C{other}\u201D (rows {a} "
    "and {b}).";
constexpr std::string_view kTaxAddedPattern =
    "Same vendor and invoice number; the second payment is the first plus {rate} % tax (rows {a} "
    "and {b}).";
constexpr std::string_view kOneCentPattern =
    "Same vendor and invoice number; the amounts are one cent apart (rows {a} and {b}).";

constexpr std::string_view kReversedTitle = "Reversed payments left out";
constexpr std::string_view kReversedPattern =
    "{count} payments were reversed by a later negative payment of the same vendor, amount and "
    "invoice; they and their reversals were not compared.";
constexpr std::string_view kLinesTitle = "Invoice lines left out";
constexpr std::string_view kLinesPattern =
    "{lines} payments are lines of {invoices} invoices, each paid in three or more equal lines on "
    "one day; they were not compared.";
constexpr std::string_view kSeriesTitle = "Recurring payments recognised";
// Payments in one series can still be listed as a pair: judgeEqualAmounts accepts equal and
// look-alike invoice numbers before it looks at the series.
constexpr std::string_view kSeriesPattern =
    "{series} series of payments recur at a regular interval ({payments} payments); pairs in them "
    "that match only by near invoice numbers or dates are not listed.";

// {pairs} can exceed {extra}: three payments of one bill may form three pairs but are two extra
// payments.
constexpr std::string_view kSummaryPattern =
    "{pairs} pairs look like the same bill paid twice: {extra} extra payments worth {amount}. "
    "Thorough checks also match look-alike invoice numbers, other vendor records and tax added, "
    "and leave out reversals, invoice lines and recurring series. Confirm each pair, then request "
    "refunds or credits.";

constexpr std::array<std::string_view, 6> kPairColumns{"Rows",  "Vendor", "Invoices",
                                                       "Dates", "Amount", "Why"};

// The cells of one payment that a pair shows.
struct ShownPayment {
    std::size_t rowNumber;
    // This and the next two are views, so a ShownPayment must not outlive the text they point
    // into.
    std::string_view vendor;
    std::string_view invoice;
    std::string_view date;
    double amount;
};

// Writes a pair in two forms, as a table row and as a finding, both starting from shown(). It
// keeps references to the table, the columns and the ledger, so all three must outlive it.
class ResultWriter {
  public:
    ResultWriter(const LoadedTable& table, const SearchColumns& columns, const Ledger& ledger)
        : table_(table), columns_(columns), ledger_(ledger) {}

    // Goes from a payment's index to its ledger entry and from there to its table row. The
    // argument must be a valid index into ledger_.payments.
    ShownPayment shown(std::uint32_t payment) const {
        const LedgerPayment& p = ledger_.payments[payment];
        const auto cells = table_.cellSpans(p.row);
        return {table_.row(p.row).rowNumber(), table_.text(cellOf(cells, columns_.vendor)),
                table_.text(cellOf(cells, columns_.invoice)),
                table_.text(cellOf(cells, columns_.date)), p.amount};
    }

    // Writes six cells in the order of kPairColumns. The cell of a column that is not set stays
    // empty but is still ended, as skipping endCell would shift the later cells under the wrong
    // headings.
    void addRow(const FoundPair& pair, TableRows& rows) const {
        const ShownPayment a = shown(pair.a);
        const ShownPayment b = shown(pair.b);
        TableRows::RowWriter row(rows, 0);
        row.putNumber(a.rowNumber).put(" & ").putNumber(b.rowNumber).endCell();
        row.put(a.vendor);
        if (pair.verdict.reason == ThoroughReason::otherVendorRecord) row.put(" / ").put(b.vendor);
        row.endCell();
        if (columns_.invoiceSet) row.put(a.invoice).put(" / ").put(b.invoice);
        row.endCell();
        if (columns_.dateSet) row.put(a.date).put(" / ").put(b.date);
        row.endCell();
        row.put(formatAmount(a.amount));
        // Amounts differ in taxAdded and oneCentOff pairs, such as 100 and 119, which show both;
        // equal amounts are shown once.
        if (a.amount != b.amount) row.put(" / ").put(formatAmount(b.amount));
        row.endCell();
        row.put(why(pair.verdict)).endCell().end();
    }

    // Picks the detail pattern for the reason and lines up its values: a leading value if the
    // pattern has one, then the two row numbers. The strings made here must live until
    // findings.add is called, because the value arrays hold only views of them.
    void addFinding(const FoundPair& pair, FindingList& findings) const {
        const ShownPayment a = shown(pair.a);
        const ShownPayment b = shown(pair.b);
        const std::string rowA = std::to_string(a.rowNumber);
        const std::string rowB = std::to_string(b.rowNumber);
        const ThoroughVerdict& verdict = pair.verdict;
        std::string first;  // the value the pattern names before the rows, if any
        // Each reason in the switch sets this. A new reason needs its own case, or a null pointer
        // would be dereferenced below.
        const TemplatePattern* detail = nullptr;
        switch (verdict.reason) {
            case ThoroughReason::sameInvoice:
                detail = &patterns().sameInvoice;
                break;
            case ThoroughReason::lookAlikeInvoice:
                if (verdict.fold.typed == 0) {
                    detail = &patterns().leadingZeros;
                } else {
                    detail = &patterns().lookAlike;
                    first = foldText(verdict.fold);
                }
                break;
            case ThoroughReason::swappedInvoice:
                detail = &patterns().swapped;
                break;
            case ThoroughReason::nearInvoice:
                detail = &patterns().nearInvoice;
                break;
            case ThoroughReason::withinDays:
                detail = &patterns().withinDays;
                first = std::to_string(verdict.daysApart);
                break;
            case ThoroughReason::otherVendorRecord:
                detail = &patterns().otherVendor;
                first = b.vendor;
                break;
            case ThoroughReason::taxAdded:
                detail = &patterns().taxAdded;
                first = std::to_string(verdict.taxRate);
                break;
            case ThoroughReason::oneCentOff:
                detail = &patterns().oneCent;
                break;
        }
        const std::array<std::string_view, 1> titleValues{a.vendor};
        // Built after the switch because it views first, which the cases above assign; a view
        // taken earlier would miss the assigned text.
        const std::array<std::string_view, 3> withFirst{first, rowA, rowB};
        const std::array<std::string_view, 3> rowsOnly{rowA, rowB, {}};
        // True for the cases that filled first. It must agree with the switch: withinDays, for
        // instance, has three names (days, a, b) and so needs three values.
        const bool named =
            verdict.reason == ThoroughReason::withinDays ||
            verdict.reason == ThoroughReason::otherVendorRecord ||
            verdict.reason == ThoroughReason::taxAdded ||
            (verdict.reason == ThoroughReason::lookAlikeInvoice && verdict.fold.typed != 0);
        findings.add(gradeOf(verdict.reason), {patterns().title, titleValues},
                     {*detail, named ? std::span<const std::string_view>(withFirst)
                                     : std::span<const std::string_view>(rowsOnly).first(2)},
                     formatAmount(a.amount));
    }

  private:
    // Each list names the pattern's placeholders in the order in which addFinding supplies the
    // values, so the two must change together.
    struct Patterns {
        TemplatePattern title{kTitlePattern, {"vendor"}};
        TemplatePattern sameInvoice{kSameInvoicePattern, {"a", "b"}};
        TemplatePattern lookAlike{kLookAlikePattern, {"fold", "a", "b"}};
        TemplatePattern leadingZeros{kLeadingZerosPattern, {"a", "b"}};
        TemplatePattern swapped{kSwappedPattern, {"a", "b"}};
        TemplatePattern nearInvoice{kNearInvoicePattern, {"a", "b"}};
        TemplatePattern withinDays{kWithinDaysPattern, {"days", "a", "b"}};
        TemplatePattern otherVendor{kOtherVendorPattern, {"other", "a", "b"}};
        TemplatePattern taxAdded{kTaxAddedPattern, {"rate", "a", "b"}};
        TemplatePattern oneCent{kOneCentPattern, {"a", "b"}};
    };
    static const Patterns& patterns() {
        static const Patterns made;
        return made;
    }

    // "O = 0": the look-alike as users type it, upper-cased, and the digit it was read as.
    static std::string foldText(const InvoiceFold& fold) {
        // The cast to unsigned char is needed because toupper is undefined for most negative
        // values, which a plain char can hold.
        return std::string(
                   1, static_cast<char>(std::toupper(static_cast<unsigned char>(fold.typed)))) +
               " = " + std::string(1, fold.readAs);
    }

    // The "Why" cell.
    static std::string why(const ThoroughVerdict& verdict) {
        switch (verdict.reason) {
            case ThoroughReason::sameInvoice:
                return "Same vendor, amount and invoice number";
            case ThoroughReason::lookAlikeInvoice:
                if (verdict.fold.typed == 0)
                    return "Same vendor and amount, invoice numbers equal without leading zeros";
                return "Same vendor and amount, invoice numbers equal reading " +
                       foldText(verdict.fold);
            case ThoroughReason::swappedInvoice:
                return "Same vendor and amount, invoice numbers differ by two swapped characters";
            case ThoroughReason::nearInvoice:
                return "Same vendor and amount, invoice numbers nearly identical";
            case ThoroughReason::withinDays:
                return "Same vendor and amount within " + std::to_string(verdict.daysApart) +
                       " days";
            case ThoroughReason::otherVendorRecord:
                return "Same amount and invoice number, another vendor record";
            case ThoroughReason::taxAdded:
                return "Same vendor and invoice number, second amount is the first plus " +
                       std::to_string(verdict.taxRate) + " % tax";
            case ThoroughReason::oneCentOff:
                break;
        }
        return "Same vendor and invoice number, amounts one cent apart";
    }

    const LoadedTable& table_;
    const SearchColumns& columns_;
    const Ledger& ledger_;
};

// Payments joined by pairs into groups of one bill: the extra payments (all but one of each
// group) and what they are worth (all but the largest of each).
struct Exposure {
    std::size_t extraPayments = 0;
    double extraAmount = 0;
};

// Joins payments into groups with a union-find over the payments that occur in pairs. If the pairs
// (1, 2) and (2, 3) join payments of 100, the group has three members, a total of 300 and a
// largest of 100, so it adds two extra payments worth 200. Adding up pairs instead would count a
// payment again for each pair it is in. An empty list gives zeros.
Exposure exposureOf(const Ledger& ledger, const std::vector<FoundPair>& pairs) {
    std::vector<std::uint32_t> members;
    for (const FoundPair& pair : pairs) members.insert(members.end(), {pair.a, pair.b});
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    // Maps a payment to its position in members by binary search, which needs the sort above. The
    // payment must be in members, as both payments of each pair are.
    const auto slot = [&](std::uint32_t payment) {
        return static_cast<std::size_t>(std::lower_bound(members.begin(), members.end(), payment) -
                                        members.begin());
    };
    std::vector<std::size_t> parent(members.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    // Follows parents to the group's root and shortens the path on the way, by pointing visited
    // members at their grandparents.
    const auto root = [&](std::size_t x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    // Links root to root, so whole groups merge. For a pair already in one group this sets the
    // root to itself and changes nothing.
    for (const FoundPair& pair : pairs) parent[root(slot(pair.a))] = root(slot(pair.b));
    std::vector<double> total(members.size(), 0), largest(members.size(), 0);
    std::vector<std::size_t> count(members.size(), 0);
    for (std::size_t m = 0; m < members.size(); ++m) {
        // Magnitudes are summed, so negative payments add to the exposure instead of cancelling
        // positive ones.
        const double amount = std::fabs(ledger.payments[members[m]].amount);
        const std::size_t r = root(m);
        total[r] += amount;
        largest[r] = std::max(largest[r], amount);
        ++count[r];
    }
    Exposure exposure;
    for (std::size_t r = 0; r < members.size(); ++r) {
        if (count[r] == 0) continue;
        exposure.extraPayments += count[r] - 1;
        // The largest is taken as the one proper payment: 100 and 119 leave 100 at risk.
        exposure.extraAmount += total[r] - largest[r];
    }
    return exposure;
}

void addNotes(const LedgerNotes& notes, FindingList& findings) {
    const auto add =
        [&](std::string_view title, std::string_view pattern,
            std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
            addInfoFinding(findings, title, fillTemplate(pattern, values));
        };
    if (notes.reversed > 0)
        add(kReversedTitle, kReversedPattern, {{"count", std::to_string(notes.reversed)}});
    if (notes.lines.lines > 0)
        add(kLinesTitle, kLinesPattern,
            {{"lines", std::to_string(notes.lines.lines)},
             {"invoices", std::to_string(notes.lines.invoices)}});
    if (notes.series.series > 0)
        add(kSeriesTitle, kSeriesPattern,
            {{"series", std::to_string(notes.series.series)},
             {"payments", std::to_string(notes.series.payments)}});
}

// Pairs left out take precedence: if the work budget ran out too, only the notice on left-out
// pairs is given. pairCount, the number of pairs kept, is shown as the limit. With neither
// condition the template is empty.
FilledTemplate incompleteNotice(const LedgerNotes& notes, std::size_t pairCount) {
    if (notes.pairsLeftOut > 0)
        return fillTemplate(kKeptPairsPattern, {{"limit", std::to_string(pairCount)},
                                                {"left", std::to_string(notes.pairsLeftOut)},
                                                {"amount", formatAmount(notes.largestLeftOut)}});
    if (notes.searchCutShort) return fillTemplate(kSearchCutShortPattern, {});
    return {};
}

}  // namespace

// Assembles the result from pairs already judged; none is added or dropped here. The order of
// pairs is kept in the table, in rowSeverities and in result.pairs, while the findings are
// regrouped by grade.
AnalysisResult thoroughResult(const LoadedTable& table, const SearchColumns& columns,
                              const Ledger& ledger, const std::vector<FoundPair>& pairs,
                              const LedgerNotes& notes) {
    const ResultWriter writer(table, columns, ledger);
    const Exposure exposure = exposureOf(ledger, pairs);
    const auto high =
        static_cast<std::size_t>(std::count_if(pairs.begin(), pairs.end(), [](const FoundPair& p) {
            return gradeOf(p.verdict.reason) == Severity::high;
        }));

    AnalysisResult result;
    const std::size_t paymentCount = ledger.payments.size();
    result.metrics = {
        {"Payments checked", std::to_string(paymentCount), Tone::neutral},
        {"Possible duplicates", std::to_string(pairs.size()),
         pairs.empty() ? Tone::good : Tone::bad},
        {"Amount at risk", formatAmount(exposure.extraAmount),
         exposure.extraAmount > 0 ? Tone::bad : Tone::good},
        {"Likely (high)", std::to_string(high), Tone::neutral},
        {"Extra payments", std::to_string(exposure.extraPayments), Tone::neutral},
    };
    FilledTemplate summary =
        pairs.empty()
            ? fillTemplate(kNothingFoundPattern, {{"payments", std::to_string(paymentCount)}})
            : fillTemplate(kSummaryPattern, {{"pairs", std::to_string(pairs.size())},
                                             {"extra", std::to_string(exposure.extraPayments)},
                                             {"amount", formatAmount(exposure.extraAmount)}});
    setSummary(result, std::move(summary), incompleteNotice(notes, pairs.size()));

    ResultTable pairTable;
    pairTable.title = "Possible duplicate payments";
    pairTable.columns.assign(kPairColumns.begin(), kPairColumns.end());
    // Row, severity and pair are appended together, so the entries at one position of the three
    // lists are about the same pair.
    for (const FoundPair& pair : pairs) {
        writer.addRow(pair, pairTable.rows);
        pairTable.rowSeverities.push_back(gradeOf(pair.verdict.reason));
        result.pairs.push_back({ledger.payments[pair.a].row, ledger.payments[pair.b].row,
                                ruleCode(pair.verdict.reason)});
    }
    // High pairs come first, then medium ones, each in the order of pairs. gradeOf returns just
    // these two grades; findings of a third would be lost without another pass.
    for (const Severity grade : {Severity::high, Severity::medium})
        for (const FoundPair& pair : pairs)
            if (gradeOf(pair.verdict.reason) == grade) writer.addFinding(pair, result.findings);
    addNotes(notes, result.findings);
    result.tables.push_back(std::move(pairTable));
    return result;
}

}  // namespace tessaline
