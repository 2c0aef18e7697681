#!/usr/bin/env bash
# Generates the largest workbook the part limits admit (110,000 rows of the ledger's columns
# with shared strings, as spreadsheet applications write them) and the same rows as CSV into a
# temporary folder, times readTable on both in one run, and records the peak memory of
# loading the workbook. Set TESSALINE_PERF_DIR when the generator lives elsewhere than
# ../shared/perf.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
perf="${TESSALINE_PERF_DIR:-$root/../shared/perf}"
build="${TESSALINE_BUILD_DIR:-$root/build}"

"$root/scripts/setup" bench
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$perf/gen_ledger.py" --rows 110000 --csv "$work/ledger.csv" \
  --xlsx "$work/inline.xlsx" --xlsx-rows 110000 >/dev/null 2>&1
/usr/bin/python3 "$perf/xlsx_sst.py" "$work/inline.xlsx" "$work/ledger.xlsx" >/dev/null
cmake --build "$build" --target read_workbook_bench load_table >/dev/null
ls -l "$work/ledger.xlsx" "$work/ledger.csv" | awk '{print $9 ": " $5 " bytes"}'

"$build/bench/read_workbook_bench" "$work/ledger.xlsx" "$work/ledger.csv"

/usr/bin/time -v "$build/bench/load_table" "$work/ledger.xlsx" 2>"$work/time.txt"
awk -F': ' '/Maximum resident set size/ { printf "workbook load peak memory: %.1f MB\n", $2 / 1024 }' "$work/time.txt"
