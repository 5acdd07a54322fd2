#!/usr/bin/env bash
# Builds and runs every test suite:
#   1. the plain build (library, examples, tests, export table, install),
#      the Python package against its library, and the Debian packages
#      built, installed into a scratch root and used; the plain build
#      again with clang, its suite run too;
#   2. the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. the same suite built with ThreadSanitizer, failing on any report;
#   4. the plain build's test programs under valgrind's memcheck;
#   5. a short run of every fuzz target (clang, libFuzzer, the sanitizers);
#   6. the 32- and the 64-bit Windows DLL under Wine, when the cross toolchains can be had;
#   7. the suite cross-built for 64-bit ARM Linux and run under qemu-aarch64, and the
#      arm64 Debian packages, when the cross toolchain and qemu can be had.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

"$root/scripts/ensure-deps.sh"

echo "== plain build =="
# The benchmark program is compiled too (not run) when its libraries are there.
bench=OFF
[ -f /usr/include/benchmark/benchmark.h ] && pkg-config --exists openblas lapacke eigen3 libxsmm &&
  [ -n "$(ls /usr/include/blis.h /usr/include/*/blis.h 2> /dev/null)" ] && bench=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_BUILD_BENCH=$bench \
  -DORVANE_WARNINGS_AS_ERRORS=ON > /dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

echo "== clang build of the plain suite =="
# What GCC accepts beyond the standard (lambdas capturing structured
# bindings, say) fails here, and the suite runs on clang's code.
stage_start=$SECONDS
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANE_WARNINGS_AS_ERRORS=ON > /dev/null
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang -j "$jobs" --output-on-failure --timeout 600
echo "clang stage: $((SECONDS - stage_start)) s"

echo "== Python package: its wheel and pip install ./python, against the plain build's library =="
stage_start=$SECONDS
"$root/python/run-tests.sh" "$root/build"
echo "Python stage: $((SECONDS - stage_start)) s"

echo "== Debian packages =="
"$root/scripts/build-packages.sh" "$root/build-packages"
"$root/tests/packaging/check_packages.sh" "$root/build-packages" "$root/build-packages/check" \
  "$root/tests/install/consumer" "$root/README.md"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build =="
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON > /dev/null
cmake --build build-sanitize -j "$jobs"
# Work arrays too large for any machine must come back as a refusal the
# library handles, not as a sanitizer abort.
ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-sanitize -j "$jobs" --output-on-failure --timeout 900

echo "== ThreadSanitizer build =="
stage_start=$SECONDS
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE_THREAD=ON > /dev/null
cmake --build build-tsan -j "$jobs"
# As above, an impossible work array is a refusal, not a sanitizer abort.
TSAN_OPTIONS=halt_on_error=1:allocator_may_return_null=1 \
  ctest --test-dir build-tsan -j "$jobs" --output-on-failure --timeout 900
echo "ThreadSanitizer stage: $((SECONDS - stage_start)) s"

echo "== valgrind memcheck of the plain build's tests =="
stage_start=$SECONDS
"$root/scripts/test-valgrind.sh" build
echo "valgrind stage: $((SECONDS - stage_start)) s"

echo "== fuzz targets: 30 s each, against the plain loops =="
stage_start=$SECONDS
"$root/scripts/fuzz.sh"
echo "fuzz stage: $((SECONDS - stage_start)) s"

if [ -x "$root/scripts/test-windows.sh" ]; then
  "$root/scripts/test-windows.sh"
fi

if [ -x "$root/scripts/test-aarch64.sh" ]; then
  "$root/scripts/test-aarch64.sh" "$root/build"
fi
