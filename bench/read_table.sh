#!/usr/bin/env bash
# Generates the 200,000-row ledger, runs read_table_bench on it (readTable against a tokenizer
# floor) and records the peak memory of loading it.
source "$(dirname "$0")/common.sh"

generate_ledger 200000
cmake --build "$build" --target read_table_bench load_table >/dev/null
echo "ledger: $(stat -c %s "$work/ledger.csv") bytes"

"$build/bench/read_table_bench" "$work/ledger.csv"
measure "load_table ledger.csv" "$build/bench/load_table" "$work/ledger.csv"
