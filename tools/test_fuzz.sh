#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs each one on a copy
# of its seed corpus, then prints a table of the runs. Called as ./test --fuzz.
#
#   ./test --fuzz                       every target for 30 s
#   ./test --fuzz 600                   every target for 10 minutes
#   ./test --fuzz 120 recorded_data     one target for 2 minutes
#   LAB_FUZZ_SECONDS=300 ./test --fuzz  the time per target from the environment
#
# The exit status is non-zero when a target found a crash, a leak, a timeout or ran out of
# memory; the input that did it is kept under build-fuzz/runs/<target>/ and its path printed.
# The committed corpus in fuzz/corpus/ is never changed.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

LAB_FUZZ_TARGETS=(options catalogue recorded_data measurements hot_list help foundation
                  pulsar_signal)

seconds="${LAB_FUZZ_SECONDS:-30}"
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  shift
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "The time per target must be a whole number of seconds, not '$seconds'." >&2
  exit 2
fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${LAB_FUZZ_TARGETS[@]}")
for target in "${targets[@]}"; do
  if [ ! -f "$LAB_ROOT/fuzz/${target}_fuzz.cpp" ]; then
    echo "No fuzz target '$target'; the targets are: ${LAB_FUZZ_TARGETS[*]}" >&2
    exit 2
  fi
done

# clang, and libclang-rt-14-dev for libFuzzer and the sanitizer runtimes.
lab_install_packages clang libclang-rt-14-dev

build="$LAB_ROOT/build-fuzz"
cmake -S "$LAB_ROOT" -B "$build" -G Ninja -DLAB_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLAB_BUILD_TESTS=OFF -DLAB_BUILD_BENCH=OFF
cmake --build "$build" --target fuzz_targets --parallel "$(nproc)"

status=0
rows=()
for target in "${targets[@]}"; do
  run="$build/runs/$target"
  rm -rf "$run"
  mkdir -p "$run/corpus" "$run/artifacts" "$run/tmp"
  cp -r "$LAB_ROOT/fuzz/corpus/$target/." "$run/corpus/"
  dict=()
  [ -f "$LAB_ROOT/fuzz/$target.dict" ] && dict=("-dict=$LAB_ROOT/fuzz/$target.dict")
  echo "Fuzzing $target for $seconds s ..."
  set +e
  TMPDIR="$run/tmp" "$build/fuzz/${target}_fuzz" "$run/corpus" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$run/artifacts/" >"$run/log" 2>&1
  code=$?
  set -e
  rm -rf "$run/tmp"

  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log" | tail -1)"
  files="$(find "$run/corpus" -type f | wc -l)"
  kbytes="$(( $(find "$run/corpus" -type f -printf '%s\n' | awk '{n += $1} END {print n + 0}') / 1024 ))"
  artifact="$(find "$run/artifacts" -type f | head -1)"
  if [ "$code" -eq 0 ] && [ -z "$artifact" ]; then
    result="ok"
  else
    status=1
    case "$(basename "${artifact:-none}")" in
      crash-*) result="CRASH" ;;
      leak-*) result="LEAK" ;;
      timeout-*) result="TIMEOUT" ;;
      oom-*) result="OUT OF MEMORY" ;;
      *) result="FAILED (exit $code)" ;;
    esac
    echo "  $target: $result; the log is $run/log"
    [ -n "$artifact" ] && echo "  the input that did it: $artifact"
  fi
  rows+=("$(printf '%-15s %12s %8s %9s  %s' "$target" "${executions:-?}" "$files" "${kbytes}K" \
    "$result${artifact:+ $artifact}")")
done

echo
printf '%-15s %12s %8s %9s  %s\n' "target" "executions" "corpus" "size" "result"
for row in "${rows[@]}"; do echo "$row"; done
exit "$status"
