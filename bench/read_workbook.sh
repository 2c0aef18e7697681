#!/usr/bin/env bash
# Generates the largest workbook the part limits admit (110,000 rows of the ledger's columns
# with shared strings) and the same rows as CSV, times readTable on both in one run, and records
# the peak memory of loading the workbook.
source "$(dirname "$0")/common.sh"

generate_workbook 110000
cmake --build "$build" --target read_workbook_bench load_table >/dev/null
ls -l "$work/ledger.xlsx" "$work/ledger.csv" | awk '{print $9 ": " $5 " bytes"}'

"$build/bench/read_workbook_bench" "$work/ledger.xlsx" "$work/ledger.csv"
measure "load_table ledger.xlsx" "$build/bench/load_table" "$work/ledger.xlsx"
