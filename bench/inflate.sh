#!/usr/bin/env bash
# Generates a large workbook (110,000 rows, with shared strings, as spreadsheet applications
# write it) into a temporary folder, pulls out the raw DEFLATE streams of its sheet and of its
# shared strings, and runs inflate_bench on both: inflate against zlib and libdeflate in one
# process. Extra arguments go to the benchmark. The generator needs python3-openpyxl. Set
# TESSALINE_PERF_DIR when the generator lives elsewhere than ../shared/perf.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
perf="${TESSALINE_PERF_DIR:-$root/../shared/perf}"
build="${TESSALINE_BUILD_DIR:-$root/build}"

"$root/scripts/setup" bench
if ! /usr/bin/python3 -c 'import openpyxl' 2>/dev/null; then
  echo "inflate.sh: the workbook generator needs python3-openpyxl (apt-get install python3-openpyxl)" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$perf/gen_ledger.py" --rows 110000 --csv "$work/ledger.csv" \
  --xlsx "$work/inline.xlsx" --xlsx-rows 110000 >/dev/null
/usr/bin/python3 "$perf/xlsx_sst.py" "$work/inline.xlsx" "$work/ledger.xlsx" >/dev/null
/usr/bin/python3 "$perf/extract_deflate.py" "$work/ledger.xlsx" xl/worksheets/sheet1.xml "$work/sheet" >/dev/null
/usr/bin/python3 "$perf/extract_deflate.py" "$work/ledger.xlsx" xl/sharedStrings.xml "$work/sharedStrings" >/dev/null
cmake --build "$build" --target inflate_bench >/dev/null

"$build/bench/inflate_bench" "$work/sheet.deflate" "$work/sharedStrings.deflate" "$@"
