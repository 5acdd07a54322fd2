#!/usr/bin/env bash
# Runs the plain build's test programs under valgrind's memcheck: any error
# and any leak (definite, indirect or possible) fails the run.  No
# suppressions are needed.  Three exclusions, with their reasons:
#   LSolve.LargeRandomSystemHasASmallResidual: the accuracy of a 1000 x 1000
#   solve, 11 s under memcheck; LSolve's code runs under memcheck in the
#   other LSolve tests, on systems up to 513 x 513.
#   Loading.UsedInChildrenForkedWhileAThreadIsInside: memcheck runs one
#   thread at a time, so the busy parent thread makes each fork take
#   seconds, and every forked child's heap holds that thread's arrays, which
#   memcheck reports as lost because the thread does not exist in the child.
#   The sanitizer and TSan runs cover the test.
#   CacheSizes.AgreeWithWhatTheOsReports: valgrind answers CPUID with caches
#   of its own, not the machine's that the OS reports; the plain run
#   compares them.
# Usage: test-valgrind.sh [BUILD_DIR]   (default build/, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
command -v valgrind > /dev/null || { echo "valgrind is missing" >&2; exit 1; }

memcheck=(valgrind -q --error-exitcode=99 --leak-check=full
          --show-leak-kinds=definite,indirect,possible
          --errors-for-leak-kinds=definite,indirect,possible)
declare -A filter=(
  [orvane_host_tests]=-LSolve.LargeRandomSystemHasASmallResidual
  [orvane_dlopen_test]=-Loading.UsedInChildrenForkedWhileAThreadIsInside
  [orvane_internal_tests]=-CacheSizes.AgreeWithWhatTheOsReports
)
log_dir=$build/valgrind
mkdir -p "$log_dir"
passed=0
failed=0
run() {  # NAME COMMAND...: one program under memcheck, its log kept
  local name=$1 start=$SECONDS
  shift
  if "${memcheck[@]}" "$@" < /dev/null > "$log_dir/$name.log" 2>&1; then
    echo "memcheck $name: clean ($((SECONDS - start)) s)"
    passed=$((passed + 1))
  else
    echo "memcheck $name: FAILED, log $log_dir/$name.log"
    tail -n 60 "$log_dir/$name.log"
    failed=$((failed + 1))
  fi
}
for t in orvane_host_tests orvane_internal_tests orvane_dlopen_test orvane_interpose_linked \
         orvane_interpose_rdynamic orvane_static_host_test; do
  run "$t" "$build/tests/$t" --gtest_filter="${filter[$t]:-*}"
done
run c_header "$build/tests/orvane_c_header_test"
run cpp_header "$build/tests/orvane_cpp_header_test"
run polyfit_sample "$build/examples/polyfit/polyfit" examples/data/sample.csv
run polyfit_plots "$build/examples/polyfit/polyfit" --quiet --degree 6 --center \
  --plot "$log_dir/yearly.png" examples/data/yearly.csv
run hello_host "$build/examples/hello_host"
echo "memcheck: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
