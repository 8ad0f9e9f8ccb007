#!/usr/bin/env bash
# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer (./test --sanitize):
# the program, its libraries and every test go into build-sanitize/, and any report of either
# sanitizer, a leak at exit included, fails the test that made it. Arguments go to ctest.
#
# Leaks of third-party libraries (the desktop's font, message-bus and sound libraries, Qt's
# one-time allocations) are suppressed in tools/sanitizer/lsan.supp, each with its reason; the
# program's own code is never suppressed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/setup.sh"
source "$here/sound_server.sh"
lab_install_packages "${LAB_TEST_PACKAGES[@]}"

build="$LAB_ROOT/build-sanitize"
# GCC's "undefined" leaves out float-to-integer overflow: it is asked for by name. The library's
# own checks (bounds of operator[], front() of an empty container) come on as well.
sanitizers="-fsanitize=address,undefined,float-cast-overflow"
cmake -S "$LAB_ROOT" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
  -DLAB_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"

cd "$build"
trap 'status=$?; lab_stop_sound_server; exit $status' EXIT
lab_start_sound_server

# Every report stops the process with a failing status and a full stack.
supp="$here/sanitizer"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:handle_abort=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:report_error_type=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0:report_objects=0"

# The sanitized code runs a few times slower: the tests get more time than usual.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
