#!/usr/bin/env bash
# Peak resident memory of `tessaline scan` (reading, the duplicate search and the summary) on
# the largest files the limits admit: a 20 MB ledger CSV, the largest workbook the part limits
# admit (110,000 ledger rows with shared strings), and every hostile file of tests/hostile,
# written out by write_hostile_files and listed by peak, largest first.
# Goals: under 200 MB for the CSV, under 400 MB for the workbook and for each hostile file.
source "$(dirname "$0")/common.sh"

cmake --build "$build" --target tessaline write_hostile_files >/dev/null
generate_workbook 110000
/usr/bin/python3 "$perf/gen_ledger.py" --rows 200000 --target-bytes 20971520 --csv "$work/ledger-20mb.csv" \
  >/dev/null 2>&1
"$build/tests/hostile/write_hostile_files" "$work/hostile"

scan=("$build/cli/tessaline" scan)
echo "ledger-20mb.csv: $(stat -c %s "$work/ledger-20mb.csv") bytes; ledger.xlsx: $(stat -c %s "$work/ledger.xlsx") bytes"
measure "20 MB ledger CSV (goal < 200 MB)" "${scan[@]}" "$work/ledger-20mb.csv"
measure "110,000-row workbook (goal < 400 MB)" "${scan[@]}" "$work/ledger.xlsx"

echo "hostile files (goal < 400 MB each), largest peak first:"
for file in "$work"/hostile/*; do
  measure "  $(basename "$file")" "${scan[@]}" "$file"
done | awk '{ print $(NF - 1) "\t" $0 }' | sort -t$'\t' -k1,1 -rn | cut -f2-
