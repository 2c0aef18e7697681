#!/usr/bin/env bash
# Generates the 200,000-row ledger into a temporary folder and runs result_table_bench on the
# pairs it gives: a search keystroke with and without a sort, in random order, with their
# ratio; the first sort by each kind of column, and a reversal.
source "$(dirname "$0")/common.sh"

generate_ledger 200000
cmake --build "$build" --target result_table_bench >/dev/null
"$build/bench/result_table_bench" "$work/ledger.csv" \
  --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
