#!/usr/bin/env bash
# Generates a large workbook (110,000 rows, with shared strings, as spreadsheet applications
# write it) into a temporary folder, pulls out the raw DEFLATE streams of its sheet and of its
# shared strings, and runs inflate_bench on both: inflate against zlib and libdeflate in one
# process. Extra arguments go to the benchmark.
source "$(dirname "$0")/common.sh"

generate_workbook 110000
/usr/bin/python3 "$perf/extract_deflate.py" "$work/ledger.xlsx" xl/worksheets/sheet1.xml "$work/sheet" >/dev/null
/usr/bin/python3 "$perf/extract_deflate.py" "$work/ledger.xlsx" xl/sharedStrings.xml "$work/sharedStrings" >/dev/null
cmake --build "$build" --target inflate_bench >/dev/null

"$build/bench/inflate_bench" "$work/sheet.deflate" "$work/sharedStrings.deflate" "$@"
