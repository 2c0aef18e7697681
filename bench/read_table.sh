#!/usr/bin/env bash
# Generates the 200,000-row ledger into a temporary folder, runs read_table_bench on it and
# records the peak memory of loading it. Set TESSALINE_PERF_DIR when the generator lives
# elsewhere than ../shared/perf beside the repository.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
perf="${TESSALINE_PERF_DIR:-$root/../shared/perf}"
build="${TESSALINE_BUILD_DIR:-$root/build}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$root/scripts/setup" bench
/usr/bin/python3 "$perf/gen_ledger.py" --rows 200000 --csv "$work/ledger.csv" >/dev/null 2>&1
cmake --build "$build" --target read_table_bench load_table >/dev/null
size=$(stat -c %s "$work/ledger.csv")
echo "ledger: $size bytes"

"$build/bench/read_table_bench" "$work/ledger.csv"

/usr/bin/time -v "$build/bench/load_table" "$work/ledger.csv" 2>"$work/time.txt"
peak_kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$work/time.txt")
awk -v kb="$peak_kb" -v bytes="$size" \
    'BEGIN { printf "peak resident memory: %.1f MB (%.2f x the file)\n", kb / 1024, kb * 1024 / bytes }'
