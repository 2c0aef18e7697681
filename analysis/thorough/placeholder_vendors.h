// Vendor names that name no vendor: what a ledger holds where nobody entered one.
#pragma once

#include <string_view>

namespace tessaline {

// True for an empty vendor cell and for the placeholders ledgers use in its stead ("N/A",
// "Various", "Sundry", "Cash", "Not applicable", "Unknown" and their like in the languages of
// the interface that write them in Latin letters, or as written in the others). Payments to
// such a "vendor" are not to one vendor. cell is the cell's text, key its vendorKey form.
bool isPlaceholderVendor(std::string_view cell, std::string_view key);

}  // namespace tessaline
