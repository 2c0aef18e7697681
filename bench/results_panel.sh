#!/usr/bin/env bash
# Generates the 200,000-row ledger into a temporary folder and runs results_panel_bench on its
# result (32,202 pairs): a language switch, a theme switch and a search keystroke, each ending
# with the window painted. Goals: a switch under 300 ms, a keystroke under 50 ms.
source "$(dirname "$0")/common.sh"

generate_ledger 200000
cmake --build "$build" --target results_panel_bench >/dev/null
"$build/bench/results_panel_bench" "$work/ledger.csv" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true
