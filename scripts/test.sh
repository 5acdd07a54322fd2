#!/usr/bin/env bash
# Builds and runs every test suite, one stage after another:
#   1. the plain build (library, examples, tests, export table, install);
#   2. the plain build again with clang, its suite run too;
#   3. the Python package against the plain build's library;
#   4. the Debian packages, built, installed into a scratch root and used,
#      and the archives for Windows users;
#   5. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   6. the same suite built with ThreadSanitizer, failing on any report;
#   7. the plain build's test programs under valgrind's memcheck;
#   8. a short run of every fuzz target (clang, libFuzzer, the sanitizers);
#   9. the 32- and the 64-bit Windows DLL under Wine, when the cross
#      toolchains can be had;
#  10. the suite cross-built for 64-bit ARM Linux and run under qemu-aarch64,
#      and the arm64 Debian packages, when the cross toolchain and qemu can
#      be had.
# Each stage's output goes to build/test-logs/; the console gets one line
# per stage and a summary (scripts/stages.sh), and the exit status fails
# when any stage failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
stage_logs=$root/build/test-logs
. "$root/scripts/stages.sh"

"$root/scripts/ensure-deps.sh"

# suite BUILD_DIR TIMEOUT CMAKE_ARGS...: configures and builds a tree with
# Ninja and runs its ctest suite.
suite() {
  local build=$1 timeout=$2
  shift 2
  cmake -S "$root" -B "$build" -G Ninja "$@"
  cmake --build "$build" -j "$jobs"
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout "$timeout"
}

debian_packages() {
  "$root/scripts/build-packages.sh" "$root/build-packages"
  "$root/tests/packaging/check_packages.sh" "$root/build-packages" "$root/build-packages/check" \
    "$root/tests/install/consumer" "$root/README.md"
  echo "packages: 1 passed, 0 failed"
}

# The benchmark program is compiled too (not run) when its libraries are there.
bench=OFF
[ -f /usr/include/benchmark/benchmark.h ] && pkg-config --exists openblas lapacke eigen3 libxsmm &&
  [ -n "$(ls /usr/include/blis.h /usr/include/*/blis.h 2> /dev/null)" ] && bench=ON

stage "plain build" suite "$root/build" 600 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_BUILD_BENCH=$bench \
  -DORVANE_WARNINGS_AS_ERRORS=ON
# What GCC accepts beyond the standard (lambdas capturing structured
# bindings, say) fails here, and the suite runs on clang's code.
stage "clang build" suite "$root/build-clang" 600 -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_WARNINGS_AS_ERRORS=ON
# Its wheel and pip install ./python, against the plain build's library.
stage "Python package" "$root/python/run-tests.sh" "$root/build"
stage "Debian packages" debian_packages
# Work arrays too large for any machine must come back as a refusal the
# library handles, not as a sanitizer abort.
stage "AddressSanitizer + UBSan" \
  ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  suite "$root/build-sanitize" 900 -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON
stage "ThreadSanitizer" TSAN_OPTIONS=halt_on_error=1:allocator_may_return_null=1 \
  suite "$root/build-tsan" 900 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE_THREAD=ON
stage "valgrind memcheck" "$root/scripts/test-valgrind.sh" build
stage "fuzz targets, 30 s each" "$root/scripts/fuzz.sh"
stage "Windows DLLs under Wine" "$root/scripts/test-windows.sh"
stage "AArch64 under qemu" "$root/scripts/test-aarch64.sh" "$root/build"

run_stages
