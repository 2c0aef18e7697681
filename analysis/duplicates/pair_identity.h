// The ids of reported pairs, made from the content of their two payments so that a decision on
// a pair finds it again in another export of the same payments: rows in another order, rows
// added or removed elsewhere, a workbook instead of delimited text.
//
// A payment's content is what the search reads of it: its vendor key, its amount in cents, its
// invoice key and its day (none where the column is unset or the cell unreadable). Copies of one
// payment are told apart by their place among the payments of the same content in file order
// (the first, the second, ...). A content's hash is the 64-bit FNV-1a of its fields, each after
// its length, mixed by the finalizer of SplitMix64; a pair's id the same of the two payments'
// hashes and places, the smaller first, so it does not depend on which came first either.
// Stored decisions rely on these ids: never change how they are made.
#pragma once

#include <cstdint>
#include <span>

#include "analysis/dates.h"
#include "analysis/duplicates/group_fields.h"
#include "analysis/duplicates/vendor_catalog.h"
#include "core/analysis_result.h"
#include "core/loaded_table.h"

namespace tessaline {

// A payment as the search holds it: equal amounts have equal keys, equal vendor keys equal
// vendors. A search that has the payment's cells at hand gives them (cellsKnown), which saves
// looking up the row.
struct PaymentKey {
    std::uint32_t row;
    std::uint64_t amount;
    VendorId vendor;
    bool cellsKnown = false;
    PaymentCells cells{};  // vendor, invoice and date
    double value = 0;      // the amount read, for cellsKnown
};

// What the search read that the ids are made from: the table and its columns, the order the
// date column's dates were read in, and the catalog of the payments' vendors.
struct IdSources {
    const LoadedTable& table;
    const SearchColumns& columns;
    DateOrder dateOrder;
    const VendorCatalog& vendors;
};

// Sets the id of every pair. payments: at least every payment of the pairs' amounts, those of
// one amount in file order among themselves; the pairs' rows are among them.
void assignPairIds(const IdSources& sources, std::span<const PaymentKey> payments,
                   std::span<ResultPair> pairs);

}  // namespace tessaline
