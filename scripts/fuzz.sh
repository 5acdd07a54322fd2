#!/usr/bin/env bash
# Builds the differential fuzz targets (build-fuzz/: clang, libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs each one.
#
#   ./scripts/fuzz.sh                short run, as ./scripts/test.sh does: 30 s
#                                    a target, one process, on a scratch copy
#                                    of the seed corpus
#   ./scripts/fuzz.sh --long [MIN]   MIN minutes a target (default 15) with 2
#                                    worker processes, on a corpus kept in
#                                    build-fuzz/corpus-long/ from run to run
#   options: --time SECONDS (per target), --jobs N (workers), and the targets
#            to run (vector matrix solve; default all)
#
# Any finding (a difference from the plain loops, a wrong or missing notice,
# a sanitizer report, a leak, a crash, a timeout) fails the run; the input
# is kept in build-fuzz/findings/<target>/ and replays with
#   build-fuzz/tests/fuzz/fuzz_<target> <file>
# (ORVANE_FUZZ_TRACE=1 prints every call an input makes).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=30
jobs=1
long=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --long)
      long=1
      seconds=$((15 * 60))
      jobs=2
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then
        seconds=$(($2 * 60))
        shift
      fi
      ;;
    --time) seconds=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    vector|matrix|solve) targets+=("$1") ;;
    *) echo "usage: $0 [--long [MINUTES]] [--time SECONDS] [--jobs N] [vector|matrix|solve]..." >&2
       exit 2 ;;
  esac
  shift
done
[ ${#targets[@]} -gt 0 ] || targets=(vector matrix solve)

# clang with its libFuzzer runtime.
probe='extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }'
if ! echo "$probe" | clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2> /dev/null; then
  if [ "$(id -u)" = 0 ] && command -v apt-get > /dev/null; then
    echo "installing: clang libclang-rt-dev"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-dev > /dev/null
  else
    echo "missing: clang with libFuzzer (Debian: clang libclang-rt-dev)" >&2
    exit 1
  fi
fi

build=$root/build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORVANE_BUILD_FUZZERS=ON \
      -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_EXAMPLES=OFF > /dev/null
cmake --build "$build" -j "$(( $(nproc) < 6 ? $(nproc) : 6 ))" \
      --target fuzz_vector fuzz_matrix fuzz_solve

# Every report ends the process with a non-zero status.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1

passed=0
failed=0
for target in "${targets[@]}"; do
  if [ $long = 1 ]; then
    corpus=$build/corpus-long/$target
    mkdir -p "$corpus"
  else
    corpus=$build/corpus-run/$target
    rm -rf "$corpus"
    mkdir -p "$corpus"
  fi
  # The committed seeds join the working corpus; the committed directory
  # itself is never written.
  cp "$root/tests/fuzz/corpus/$target/"* "$corpus/"
  findings=$build/findings/$target
  mkdir -p "$findings"
  log=$build/fuzz-$target.log
  args=(-max_total_time="$seconds" -timeout=20 -artifact_prefix="$findings/"
        -print_final_stats=1)
  [ "$jobs" -gt 1 ] && args+=(-fork="$jobs")
  echo "== fuzz_$target: $seconds s, $jobs process(es), log $log =="
  if "$build/tests/fuzz/fuzz_$target" "${args[@]}" "$corpus" > "$log" 2>&1; then
    # The last status line: executions, coverage, features, corpus size.
    grep -E '^#[0-9]+' "$log" | tail -n 1
    echo "   corpus: $(find "$corpus" -type f | wc -l) inputs"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FINDING in fuzz_$target (see $log):" >&2
    grep -E -A12 '== orvane fuzz|ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error' \
      "$log" \
      | head -n 40 >&2 || true
    ls -t "$findings" | head -n 3 | sed "s|^|   input: $findings/|" >&2
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
