#!/usr/bin/env python3
"""The whole program measured from outside, on the offscreen platform:

  start-up   from the launch of build/program/radiolab to the first paint of its main window
             (the program prints it when LAB_STARTUP_PROBE holds the launch instant), median of
             7 starts after one start that warms the disk cache;
  memory     VmRSS of program_probe after Run, and after a full 1600-point recording of three
             receivers that ends in the analysis window;
  processor  utime + stime of program_probe from /proc/<pid>/stat over 30 s of wall time while
             three receivers receive B0329+54 with the pulse sound on the real timers (the sound
             goes to the default PulseAudio output: bench/run starts a null sink when no sound
             server runs), as a share of one core.

Usage: program_figures.py [--build DIR] [--starts N] [--seconds S] [--json FILE]
Prints a table; --json also writes the figures for bench/run's table.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

START_TARGET_MS = 300
MEMORY_TARGET_MIB = 80
CPU_TARGET_PERCENT = 3


def offscreen_env(**extra):
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = "offscreen"
    env.update(extra)
    return env


def start_up_ms(program):
    """One start of the program in an empty user folder: milliseconds to its first paint."""
    with tempfile.TemporaryDirectory() as folder:
        env = offscreen_env()
        env["LAB_STARTUP_PROBE"] = str(time.monotonic_ns())
        done = subprocess.run([program], cwd=folder, env=env, capture_output=True, text=True,
                              timeout=60)
    for line in done.stderr.splitlines():
        if line.startswith("first paint "):
            return float(line.split()[2])
    raise RuntimeError("no first paint from %s (exit %d): %s" %
                       (program, done.returncode, done.stderr.strip()[-400:]))


def memory_kb(probe):
    done = subprocess.run([probe, "memory"], env=offscreen_env(), capture_output=True, text=True,
                          timeout=300)
    figures = {}
    for line in done.stdout.splitlines():
        key, _, value = line.partition(" ")
        figures[key] = int(value)
    if done.returncode != 0 or len(figures) != 2:
        raise RuntimeError("program_probe memory failed (exit %d): %s" %
                           (done.returncode, done.stderr.strip()[-400:]))
    return figures


def cpu_ticks(pid):
    """utime + stime of a process, clock ticks."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # fields 14 and 15 of the whole line


def receiving_cpu(probe, seconds):
    """Share of one core, %, over `seconds` of receiving; and the probe's report line."""
    process = subprocess.Popen([probe, "receive", str(seconds + 1.5)], env=offscreen_env(),
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        started = process.stdout.readline().strip()
        if not started.startswith("receiving"):
            raise RuntimeError("program_probe did not start receiving: %s %s" %
                               (started, process.stderr.read()[-400:]))
        ticks0, wall0 = cpu_ticks(process.pid), time.monotonic()
        time.sleep(seconds)
        ticks1, wall1 = cpu_ticks(process.pid), time.monotonic()
        process.communicate(timeout=60)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    share = 100.0 * (ticks1 - ticks0) / os.sysconf("SC_CLK_TCK") / (wall1 - wall0)
    return share, started


def load_average():
    with open("/proc/loadavg") as load:
        return float(load.read().split()[0])


def measure(build, starts, seconds):
    program = os.path.join(build, "program", "radiolab")
    probe = os.path.join(build, "bench", "program_probe")
    figures = {"load_before": load_average()}
    start_up_ms(program)  # warms the disk cache; not counted
    times = [start_up_ms(program) for _ in range(starts)]
    figures["startup_ms"] = times
    figures["startup_median_ms"] = statistics.median(times)
    figures.update(memory_kb(probe))
    share, started = receiving_cpu(probe, seconds)
    figures["cpu_percent"] = share
    figures["cpu_seconds"] = seconds
    figures["receiving"] = started
    figures["load_after"] = load_average()
    return figures


def rows(figures):
    """(figure, value, target, verdict) for the table."""
    def verdict(ok):
        return "ok" if ok else "MISSED"
    start = figures["startup_median_ms"]
    run_mib = figures["rss_after_run_kb"] / 1024
    rec_mib = figures["rss_after_recording_kb"] / 1024
    cpu = figures["cpu_percent"]
    sound = "sound on" if "sound=on" in figures["receiving"] else "SOUND OFF"
    return [
        ("start-up to first paint (median of %d)" % len(figures["startup_ms"]),
         "%.0f ms" % start, "< %d ms" % START_TARGET_MS, verdict(start < START_TARGET_MS)),
        ("memory after Run (VmRSS)", "%.1f MiB" % run_mib, "< %d MiB" % MEMORY_TARGET_MIB,
         verdict(run_mib < MEMORY_TARGET_MIB)),
        ("memory after a 1600-point recording", "%.1f MiB" % rec_mib,
         "< %d MiB" % MEMORY_TARGET_MIB, verdict(rec_mib < MEMORY_TARGET_MIB)),
        ("CPU, 3 receivers, %s, %d s" % (sound, figures["cpu_seconds"]), "%.2f %%" % cpu,
         "< %d %%" % CPU_TARGET_PERCENT, verdict(cpu < CPU_TARGET_PERCENT)),
    ]


def print_table(table):
    widths = [max(len(str(row[i])) for row in table) for i in range(len(table[0]))]
    for number, row in enumerate(table):
        print("  ".join(str(cell).ljust(width) for cell, width in zip(row, widths)).rstrip())
        if number == 0:
            print("  ".join("-" * width for width in widths))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(root, "build-bench"))
    parser.add_argument("--starts", type=int, default=7)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--json", help="also write the figures to this file")
    args = parser.parse_args()
    figures = measure(os.path.abspath(args.build), args.starts, args.seconds)
    if args.json:
        with open(args.json, "w") as out:
            json.dump(figures, out, indent=2)
    print_table([("figure", "value", "target", "verdict")] + rows(figures))
    print("start-ups: %s ms; load average %.2f before, %.2f after" %
          (", ".join("%.0f" % t for t in figures["startup_ms"]), figures["load_before"],
           figures["load_after"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
