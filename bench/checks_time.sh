#!/usr/bin/env bash
# Times "tessaline scan --json" in each mode on the 200,000-row ledger, the modes alternating
# round by round so that a change of the machine's speed falls on both, and prints the medians
# and their ratio (the goal: thorough at most twice standard). Then the time and peak memory of
# each mode on the hostile file of one amount and 2,000 vendor names, which must stay bounded.
source "$(dirname "$0")/common.sh"

rounds="${1:-7}"
generate_ledger 200000
cmake --build "$build" --target tessaline >/dev/null
tessaline="$build/cli/tessaline"

/usr/bin/python3 - "$tessaline" "$work/ledger.csv" "$rounds" <<'PY'
import statistics, subprocess, sys, time
tessaline, ledger, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
times = {"standard": [], "thorough": []}
for _ in range(rounds):
    for mode in times:
        start = time.perf_counter()
        subprocess.run([tessaline, "scan", ledger, "--json", "--checks", mode],
                       stdout=subprocess.DEVNULL, check=True)
        times[mode].append(time.perf_counter() - start)
medians = {mode: statistics.median(values) for mode, values in times.items()}
for mode, median in medians.items():
    print("%-9s median %.3f s over %d rounds" % (mode, median, rounds))
print("thorough / standard: %.2f" % (medians["thorough"] / medians["standard"]))
PY

generate_hostile
for mode in standard thorough; do
  measure "hostile file, $mode" "$tessaline" scan "$work/hostile.csv" --json --checks "$mode"
done
