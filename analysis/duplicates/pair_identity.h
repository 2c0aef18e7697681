// The ids of reported pairs, made from the content of their two payments so that a decision on
// a pair finds it again in another export of the same payments: rows in another order, rows
// added or removed elsewhere, a workbook instead of delimited text.
//
// A payment's content is what the search reads of it: its vendor key, its amount in cents, its
// invoice key and its day (none where the column is unset or the cell unreadable). Copies of one
// payment are told apart by their place among the payments of the same content in file order
// (the first, the second, ...). The id is the first 64 bits of the SHA-256 of the two payments'
// contents (each the first 64 bits of its SHA-256) and places, the smaller first, so it does not
// depend on which came first either. Stored decisions rely on these ids: never change how they
// are made.
#pragma once

#include <cstdint>
#include <span>

#include "analysis/dates.h"
#include "analysis/duplicates/group_fields.h"
#include "core/analysis_result.h"
#include "core/loaded_table.h"

namespace tessaline {

// Sets the id of every pair, whose rows are rows of the table; the date column's dates are read
// in the given order, as the search read them.
void assignPairIds(const LoadedTable& table, const SearchColumns& columns, DateOrder dateOrder,
                   std::span<ResultPair> pairs);

}  // namespace tessaline
