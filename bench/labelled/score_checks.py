#!/usr/bin/env python3
"""Scores the duplicate search against a labelled ledger: recall per kind and precision.

Usage: score_checks.py TESSALINE LEDGER.csv TRUTH.csv [--truth-format labelled|gen_ledger]
                       [--modes standard,thorough]

Runs "TESSALINE scan LEDGER --json" once per mode (adding "--checks MODE" for any mode but
standard) and counts a pair as flagged when its row in the result table is graded high or
medium. Recall of a kind: the share of its planted pairs that are flagged. Precision: the share
of flagged pairs that are planted. False alarms are told by the decoy group both rows belong to,
"other" when none.

The truth is this folder's labelled_ledger.py format, or with --truth-format gen_ledger the
truth file of ../shared/perf/gen_ledger.py (--truth), which has no decoy groups.
"""

import argparse
import collections
import csv
import json
import subprocess
import sys

FLAGGED = {"high", "medium"}


def read_labelled_truth(path):
    pairs, decoys = {}, {}
    with open(path, newline="", encoding="utf-8") as source:
        for kind, rows in list(csv.reader(source))[1:]:
            if kind.startswith("decoy:"):
                for row in rows.split():
                    decoys[int(row)] = kind[len("decoy:"):]
            else:
                a, b = sorted(int(r) for r in rows.split(","))
                pairs[(a, b)] = kind
    return pairs, decoys


def read_gen_ledger_truth(path):
    """gen_ledger.py's truth: row_a,row_b,kind per injected pair, rows numbered from the header
    line as 1, as the result tables number them."""
    pairs = {}
    with open(path, newline="", encoding="utf-8") as source:
        for record in csv.DictReader(source):
            a, b = sorted((int(record["row_a"]), int(record["row_b"])))
            pairs[(a, b)] = record["kind"]
    return pairs, {}


def flagged_pairs(tessaline, ledger, mode):
    command = [tessaline, "scan", ledger, "--json"]
    if mode != "standard":
        command += ["--checks", mode]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        first_line = (run.stderr.strip().splitlines() or ["exit code %d" % run.returncode])[0]
        return None, first_line
    result = json.loads(run.stdout)
    flagged = set()
    for table in result["tables"]:
        for row, severity in zip(table["rows"], table["rowSeverities"]):
            if severity in FLAGGED:
                a, b = sorted(int(part) for part in row[0].split("&"))
                flagged.add((a, b))
    return flagged, result.get("incomplete")


def report(mode, flagged, pairs, decoys):
    found = collections.Counter()
    planted = collections.Counter(pairs.values())
    for pair, kind in pairs.items():
        if pair in flagged:
            found[kind] += 1
    print("== %s: %d pairs flagged" % (mode, len(flagged)))
    for kind in sorted(planted):
        print("  recall %-28s %4d of %4d  %.2f" % (kind, found[kind], planted[kind],
                                                found[kind] / planted[kind]))
    true_flags = sum(1 for pair in flagged if pair in pairs)
    total_recall = sum(found.values()) / max(1, len(pairs))
    precision = true_flags / max(1, len(flagged))
    print("  recall %-28s %4d of %4d  %.2f" % ("(all)", sum(found.values()), len(pairs),
                                            total_recall))
    print("  precision %.2f (%d of %d flagged pairs are planted)" % (precision, true_flags,
                                                                     len(flagged)))
    alarms = collections.Counter()
    for a, b in flagged - set(pairs):
        group_a, group_b = decoys.get(a), decoys.get(b)
        alarms[group_a if group_a is not None and group_a == group_b else "other"] += 1
    for kind, count in alarms.most_common():
        print("  false alarms %-30s %d" % (kind, count))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("tessaline")
    parser.add_argument("ledger")
    parser.add_argument("truth")
    parser.add_argument("--truth-format", choices=["labelled", "gen_ledger"], default="labelled")
    parser.add_argument("--modes", default="standard,thorough")
    args = parser.parse_args()
    read = read_labelled_truth if args.truth_format == "labelled" else read_gen_ledger_truth
    pairs, decoys = read(args.truth)
    for mode in args.modes.split(","):
        flagged, notice = flagged_pairs(args.tessaline, args.ledger, mode)
        if flagged is None:
            print("== %s: not run (%s)" % (mode, notice))
            continue
        report(mode, flagged, pairs, decoys)
        if notice:
            print("  the search stopped early: %s" % notice)


if __name__ == "__main__":
    main()
