#!/usr/bin/env bash
# The benchmarks (./test --bench): installs what is missing, builds the program, the benchmark
# programs and the program probe in Release into build-bench/, then runs bench/run, which prints
# one table of medians against their targets with the whole-program figures. bench/run's
# variables apply (LAB_BENCH_FILTER, LAB_CPU_SECONDS, LAB_PROGRAM_FIGURES). What each figure
# measures is in docs/performance.md.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
# The benchmarks, their tables (Python) and the sound server of the processor-share run.
lab_install_packages libbenchmark-dev python3 pulseaudio pulseaudio-utils

build="$LAB_ROOT/build-bench"
cmake -S "$LAB_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DLAB_BUILD_TESTS=OFF -DLAB_BUILD_BENCH=ON
cmake --build "$build" --target benchmarks --parallel "$(nproc)"
exec "$LAB_ROOT/bench/run" "$build"
