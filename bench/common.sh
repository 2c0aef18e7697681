# Sourced by the benchmark scripts: where things are, the peers installed, a temporary folder
# removed on exit, and the generated inputs. Set TESSALINE_PERF_DIR when the generator lives
# elsewhere than ../shared/perf beside the repository, TESSALINE_BUILD_DIR for another build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
perf="${TESSALINE_PERF_DIR:-$root/../shared/perf}"
build="${TESSALINE_BUILD_DIR:-$root/build}"

"$root/scripts/setup" bench
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# ROWS: the ledger as $work/ledger.csv.
generate_ledger() {
  /usr/bin/python3 "$perf/gen_ledger.py" --rows "$1" --csv "$work/ledger.csv" >/dev/null 2>&1
}

# ROWS: the ledger as $work/ledger.csv and the same rows as $work/ledger.xlsx, with shared
# strings as spreadsheet applications write them.
generate_workbook() {
  /usr/bin/python3 "$perf/gen_ledger.py" --rows "$1" --csv "$work/ledger.csv" \
    --xlsx "$work/inline.xlsx" --xlsx-rows "$1" >/dev/null 2>&1
  /usr/bin/python3 "$perf/xlsx_sst.py" "$work/inline.xlsx" "$work/ledger.xlsx" >/dev/null
}

# The hostile file $work/hostile.csv: 200,000 payments of one amount over 2,000 vendor names,
# as many alike, so that the search meets millions of candidate pairs.
generate_hostile() {
  /usr/bin/python3 - "$work/hostile.csv" <<'PY'
import sys
with open(sys.argv[1], "w") as out:
    out.write("vendor,invoice,date,amount\n")
    for i in range(200000):
        out.write("Hostile Vendor %d,INV-%d,%d-%02d-%02d,100.00\n"
                  % (i % 2000, i * 7919 % 1000003, 2024 + i % 2, 1 + (i // 28) % 12, 1 + (i * 7) % 28))
PY
}

# LABEL COMMAND...: runs the command under /usr/bin/time -v (its output discarded) and prints
# its wall time and peak resident memory.
measure() {
  local label="$1"
  shift
  /usr/bin/time -v "$@" >/dev/null 2>"$work/time.txt" || true
  awk -F': ' -v label="$label" '
    /Elapsed \(wall clock\)/ { wall = $2 }
    /Maximum resident set size/ { kb = $2 }
    END { printf "%s: %s wall, peak memory %.1f MB\n", label, wall, kb / 1024 }' "$work/time.txt"
}
