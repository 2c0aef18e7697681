// Column keys: the stable names by which options and rows refer to a table's columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// Trims, lower-cases (full Unicode mapping) and keeps only "a" to "z" and "0" to "9":
// 'Vendor Name' gives "vendorname", 'Invoice No.' gives "invoiceno".
std::string headerKey(std::string_view text);

// One non-empty key per header, all different, made of a-z, 0-9 and "_":
//  - headerKey of the header; "column" + position (from 1) when that is empty;
//  - "column_" + position for "prototype" and "constructor", which some consumers of the
//    keys treat as reserved names;
//  - the second header with the same key gets key + "_2", the third key + "_3", and so on.
// A suffixed key can meet a reserved-word key ('Column', 'column', 'Prototype', 'COLUMN'
// would give "column_3" twice); the earlier column keeps it and the later one takes the next
// suffix that no column uses ("column_4" there).
std::vector<std::string> makeColumnKeys(const std::vector<std::string>& headers);

}  // namespace tessaline
