#include "core/tool_definition.h"

#include <array>

namespace tessaline {
namespace {

constexpr std::string_view kSampleCsv =
    "vendor,invoice,date,amount,payment\n"
    "Northwind Traders,INV-2041,2026-09-02,4820.00,P-881\n"
    "Atlas Supplies Ltd,7781,2026-09-05,1290.50,P-882\n"
    "Northwind Traders Inc,INV2041,2026-09-19,4820.00,P-901\n"
    "BluePeak Logistics,BP-3310,2026-09-21,3300.00,P-903\n"
    "Atlas Supplies,7781,2026-09-05,1290.50,P-904\n"
    "Cedar Office,CO-55,2026-09-25,212.10,P-905\n"
    "BluePeak Logistics,BP-3310-A,2026-10-02,3300.00,P-920\n"
    "Cedar Office,CO-56,2026-10-03,212.10,P-921\n"
    "Delta Cleaning,DC-901,2026-10-05,640.00,P-922";

constexpr std::array<InputSpec, 1> kInputs{{
    {"pay", "Payments or AP ledger", "CSV or XLSX: vendor, amount, invoice number, date",
     kSampleCsv},
}};

constexpr std::array<std::string_view, 4> kVendorAliases{"vendor", "supplier", "payee", "name"};
constexpr std::array<std::string_view, 4> kAmountAliases{"amount", "paid", "total", "value"};
constexpr std::array<std::string_view, 4> kInvoiceAliases{"invoice", "reference", "bill",
                                                          "document"};
constexpr std::array<std::string_view, 3> kDateAliases{"date", "paid on", "payment date"};
// Not "cur" or "currency code": the mapping also takes a header that holds an alias or that an
// alias holds, and "cur" is in "Security" and "Procurement", "Code" in "currency code". A wrong
// currency column would keep pairs apart; "Currency Code" holds "currency".
constexpr std::array<std::string_view, 2> kCurrencyAliases{"currency", "ccy"};
// Off, then on: the values of the "checks" option that the command line's --checks takes.
constexpr std::array<std::string_view, 2> kChecksChoices{"standard", "thorough"};
constexpr std::array<std::string_view, 2> kDetailsChoices{"off", "on"};

constexpr std::array<OptionSpec, 9> kOptions{{
    {"vendor", "Vendor", "", "", "pay", OptionKind::column, kVendorAliases, {}, false},
    {"amount", "Amount", "", "", "pay", OptionKind::column, kAmountAliases, {}, false},
    {"invoice", "Invoice number", "", "", "pay", OptionKind::column, kInvoiceAliases, {}, true},
    {"date", "Date", "", "", "pay", OptionKind::column, kDateAliases, {}, true},
    // Read by thorough checks only: payments in different currencies never pair.
    {"currency", "Currency", "", "", "pay", OptionKind::column, kCurrencyAliases, {}, true},
    {"days",
     "Days apart",
     "Same vendor and amount within this many days is flagged",
     "30",
     "",
     OptionKind::number,
     {},
     {},
     false},
    {"checks",
     "Thorough checks",
     "Also finds look-alike invoice numbers, other vendor records and tax added; leaves out "
     "reversals, invoice lines and recurring series",
     "standard",
     "",
     OptionKind::toggle,
     {},
     kChecksChoices,
     false},
    {"minimum",
     "Ignore payments below",
     "Smaller payments are left out of the search; empty checks them all",
     "",
     "",
     OptionKind::number,
     {},
     {},
     true},
    // Read by the printable report only, never by the search.
    {"details",
     "Include run details",
     "The report names the file and its SHA-256, the rows read and left out, and the columns and "
     "options used",
     "off",
     "",
     OptionKind::toggle,
     {},
     kDetailsChoices,
     false},
}};

constexpr ToolDefinition kTool{
    "tessaline",
    "Tessaline",
    "Find bills you paid twice",
    "Load your payments or AP ledger. Pairs with the same vendor and amount are matched even "
    "when the vendor name, invoice number or date differ slightly, and ranked by how likely "
    "they are real duplicates.",
    "Find duplicates",
    "Results",
    "content_copy",
    kInputs,
    kOptions,
};

}  // namespace

const ToolDefinition& toolDefinition() { return kTool; }

}  // namespace tessaline
