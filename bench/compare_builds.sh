#!/usr/bin/env bash
# bench/compare_builds.sh BASE_BUILD NEW_BUILD [ROUNDS]: the programs of read_table.sh,
# find_duplicates.sh and read_workbook.sh from two build folders (before and after a change),
# alternating on the same generated data, ROUNDS times (default 4), then the median of each
# figure per build and their ratio. The machine's speed drifts, so only alternating runs compare.
source "$(dirname "$0")/common.sh"
base="$(realpath "$1")"
new="$(realpath "$2")"
rounds="${3:-4}"

generate_workbook 110000
mv "$work/ledger.csv" "$work/workbook.csv"
generate_ledger 200000
for b in "$base" "$new"; do
  cmake --build "$b" --target read_table_bench find_duplicates_bench read_workbook_bench >/dev/null
done

# TAG PROGRAM ARGS...: one line "TAG name value" per benchmark the program reports, in ms.
run() {
  local tag="$1"
  shift
  "$@" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' | awk -v tag="$tag" '
    /^BM_/ { v = $2; if ($3 == "us") v /= 1000; if ($3 == "s") v *= 1000; print tag, $1, v }'
}

for _ in $(seq "$rounds"); do
  for side in "base:$base" "new:$new"; do
    tag="${side%%:*}"
    b="${side#*:}"
    run "$tag" "$b/bench/read_table_bench" "$work/ledger.csv"
    run "$tag" "$b/bench/find_duplicates_bench" "$work/ledger.csv"
    run "$tag" "$b/bench/read_workbook_bench" "$work/ledger.xlsx" "$work/workbook.csv"
  done
done >"$work/runs.txt"

/usr/bin/python3 - "$work/runs.txt" <<'PY'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    tag, name, value = line.split()
    runs.setdefault(name.split("/")[0], {}).setdefault(tag, []).append(float(value))
print(f"{'benchmark':32} {'base ms':>9} {'new ms':>9} {'new/base':>8}")
for name, by in runs.items():
    b, n = statistics.median(by["base"]), statistics.median(by["new"])
    print(f"{name:32} {b:9.2f} {n:9.2f} {n / b:8.3f}")
PY
