// Comparison forms of vendor names and invoice numbers, and how alike two texts are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaline {

// Lower-cased (full Unicode mapping) words of a-z and 0-9, without the company and filler
// words (inc, llc, ltd, limited, co, corp, corporation, company, pvt, private, plc, gmbh, sa,
// the, and, smc) wherever they stand: "Northwind Traders Inc." gives "northwind traders".
std::string vendorKey(std::string_view text);
// The same, appended to out.
void appendVendorKey(std::string_view text, std::string& out);

// Lower-cased, with everything but a-z and 0-9 removed: "INV-2041" gives "inv2041".
std::string invoiceKey(std::string_view text);
// The same, appended to out.
void appendInvoiceKey(std::string_view text, std::string& out);

// Levenshtein distance over UTF-16 code units.
std::size_t editDistance(std::string_view x, std::string_view y);

// 1 - editDistance / longer length, over the invoiceKey forms; 0 when either form is empty.
double textSimilarity(std::string_view x, std::string_view y);

}  // namespace tessaline
