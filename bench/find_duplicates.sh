#!/usr/bin/env bash
# Generates the 200,000-row ledger into a temporary folder, then:
#  - runs find_duplicates_bench (findDuplicates against readTable in one process, and the
#    hostile table of one amount and 2,000 vendors);
#  - times "tessaline scan" end to end against the analyst's pandas script in one hyperfine run;
#  - records the peak memory of "tessaline scan" on the ledger.
source "$(dirname "$0")/common.sh"

generate_ledger 200000
cmake --build "$build" --target find_duplicates_bench tessaline >/dev/null

# Five rounds of each benchmark in random order, and the ratio of their means: this machine's
# processors change speed for seconds at a time, and timing one benchmark after the other let
# such a change fall on one of them only.
"$build/bench/find_duplicates_bench" "$work/ledger.csv" \
  --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

hyperfine --warmup 1 --runs 5 \
  "$build/cli/tessaline scan $work/ledger.csv --csv $work/pairs.csv" \
  "/usr/bin/python3 $perf/dup_pandas.py $work/ledger.csv"

generate_hostile

measure "tessaline scan ledger" "$build/cli/tessaline" scan "$work/ledger.csv" --csv "$work/pairs.csv"
measure "tessaline scan hostile" "$build/cli/tessaline" scan "$work/hostile.csv" --csv "$work/pairs.csv"
