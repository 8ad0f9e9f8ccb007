#!/usr/bin/env python3
"""Prints bench/run's table from the results folder: the median wall time of every benchmark
(Google Benchmark JSON, --benchmark_repetitions=5) against its target, then the whole-program
figures of program_figures.py (program.json).

Usage: bench_table.py RESULTS
"""

import glob
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_figures  # noqa: E402

# Median wall time targets, microseconds, by benchmark name. The handler benchmarks take the
# handler alone (manual time); their "...Painted" twins add the repaint that follows and have no
# target of their own.
TARGETS_US = [
    (r"BM_TimerTick", 50),
    (r"BM_ReceiverTick/\d+/manual_time", 50),
    (r"BM_AnalysisRepaint/.*", 2000),
    (r"BM_AnalysisCursorMove/manual_time", 50),
    (r"BM_ClockTick/manual_time", 1000),
]
# A tick against the same number of Poisson draws from the standard library. The target is the
# three-receiver tick's (sampling and recording, BM_TimerTick); the window handler also draws the
# three traces and follows the sound, and its ratio is shown for information.
RATIO_TARGET = 3
RATIOS = [
    ("BM_ReceiverTick/{0}/manual_time", "BM_ReceiverTickPoissonBaseline/{0}", None),
    ("BM_TimerTick", "BM_PoissonBaseline", RATIO_TARGET),
]
TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def medians(results):
    """Median real time of each benchmark, microseconds, in the order of the files."""
    found = {}
    for path in sorted(glob.glob(os.path.join(results, "*_bench.json"))):
        if os.path.getsize(path) == 0:  # a program none of whose benchmarks was asked for
            continue
        with open(path) as f:
            report = json.load(f)
        for bench in report.get("benchmarks", []):
            if bench.get("aggregate_name") == "median":
                found[bench["run_name"]] = bench["real_time"] * TO_US[bench["time_unit"]]
    return found


def shown(us):
    if us >= 1000:
        return "%.2f ms" % (us / 1000)
    return "%.2f us" % us


def target_of(name):
    for pattern, limit in TARGETS_US:
        if re.fullmatch(pattern, name):
            return limit
    return None


def rows(found):
    table = []
    for name, us in found.items():
        limit = target_of(name)
        if limit is None:
            table.append((name, shown(us), "", ""))
        else:
            table.append((name, shown(us), "< " + shown(limit), "ok" if us < limit else "MISSED"))
    for tick, baseline, target in RATIOS:
        for name in found:
            match = re.fullmatch(tick.replace("{0}", r"(\d+)"), name)
            if not match:
                continue
            base = baseline.format(*match.groups())
            if base not in found:
                continue
            ratio = found[name] / found[base]
            label = "%s / %s" % (name.replace("/manual_time", ""), base)
            if target is None:
                table.append((label, "%.1f x" % ratio, "", ""))
            else:
                table.append((label, "%.1f x" % ratio, "< %d x" % target,
                              "ok" if ratio < target else "MISSED"))
    return table


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    results = sys.argv[1]
    table = [("benchmark", "median", "target", "verdict")] + rows(medians(results))
    program = os.path.join(results, "program.json")
    if os.path.exists(program):
        with open(program) as f:
            table += program_figures.rows(json.load(f))
    program_figures.print_table(table)
    return 0


if __name__ == "__main__":
    sys.exit(main())
