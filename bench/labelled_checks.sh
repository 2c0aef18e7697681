#!/usr/bin/env bash
# Scores the duplicate search, in each mode the command line offers, on two labelled ledgers
# generated into a temporary folder: this folder's labelled ledger (planted duplicates of each
# kind the checks look for, and decoys that look alike) and the 200,000-row ledger of
# gen_ledger.py with its truth file. Prints recall per kind, precision and the false alarms by
# decoy; then the pairs each mode flags on the real payment files of ../shared/real-payments.
source "$(dirname "$0")/common.sh"

cmake --build "$build" --target tessaline >/dev/null
tessaline="$build/cli/tessaline"
modes="${TESSALINE_CHECK_MODES:-standard,thorough}"

/usr/bin/python3 "$root/bench/labelled/labelled_ledger.py" --seed 7 \
  --out "$work/labelled.csv" --truth "$work/labelled-truth.csv"
echo "### labelled ledger ($(($(wc -l <"$work/labelled.csv") - 1)) payments)"
/usr/bin/python3 "$root/bench/labelled/score_checks.py" "$tessaline" "$work/labelled.csv" \
  "$work/labelled-truth.csv" --modes "$modes"

# A ledger of another hand, written without sight of the rules: other vendor names, invoice
# styles and column headers, and decoys of its own (fortnightly and quarterly series, bills of
# one sum months apart).
/usr/bin/python3 "$root/bench/labelled/held_out_ledger.py" --seed 11 \
  --out "$work/held-out.csv" --truth "$work/held-out-truth.csv" >/dev/null 2>&1
echo "### held-out labelled ledger ($(($(wc -l <"$work/held-out.csv") - 1)) payments)"
/usr/bin/python3 "$root/bench/labelled/score_checks.py" "$tessaline" "$work/held-out.csv" \
  "$work/held-out-truth.csv" --modes "$modes"

/usr/bin/python3 "$perf/gen_ledger.py" --rows 200000 --csv "$work/ledger.csv" \
  --truth "$work/ledger-truth.csv" >/dev/null 2>&1
echo "### gen_ledger.py, 200,000 rows"
/usr/bin/python3 "$root/bench/labelled/score_checks.py" "$tessaline" "$work/ledger.csv" \
  "$work/ledger-truth.csv" --truth-format gen_ledger --modes "$modes"

echo "### real payment files: pairs flagged (high or medium) / all pairs, and the notes of thorough checks"
for file in "$root"/../shared/real-payments/*.csv "$root"/../shared/real-payments/*.xlsx; do
  [ -e "$file" ] || continue
  line="$(basename "$file"):"
  notes=""
  for mode in ${modes//,/ }; do
    json="$work/scan.json"
    if ! "$tessaline" scan "$file" --json --checks "$mode" >"$json" 2>/dev/null; then
      line+=" $mode refused"
      continue
    fi
    line+=" $mode $(/usr/bin/python3 -c '
import json, sys
tables = json.load(open(sys.argv[1]))["tables"]
severities = [s for t in tables for s in t["rowSeverities"]]
print("%d/%d" % (sum(s in ("high", "medium") for s in severities), len(severities)))' "$json")"
    [ "$mode" = standard ] || notes+="$(/usr/bin/python3 -c '
import json, sys
for finding in json.load(open(sys.argv[1]))["findings"]:
    if finding["severity"] == "info":
        print("    " + finding["detail"])' "$json")"
  done
  echo "$line"
  [ -z "$notes" ] || echo "$notes"
done
