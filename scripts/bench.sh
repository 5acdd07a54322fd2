#!/usr/bin/env bash
# The benchmark command: builds the library and bench/ with release flags
# (build-bench/), times every routine beside OpenBLAS on one thread (as the
# environment pins its kernel, and in a second run as it picks one itself),
# Eigen and plain C, and prints the report as markdown; it is left in
# build-bench/RESULTS.md.  When the mingw-w64 cross compiler and Wine are
# installed, it also builds the 32-bit Orvane.dll (build-windows-bench/)
# and times its MMMul under Wine, beside the Linux figure.
#
#   scripts/bench.sh [--quick] [--save] [orvane_bench flags]
#
#   --quick   fewer sizes and repetitions, a shorter run
#   --save    also writes the report to bench/RESULTS.md and into
#             docs/benchmarks.md
#   other flags go to orvane_bench, e.g. --benchmark_filter='MMMul|LSolve'
#             or --repetitions=9 for steadier figures on a busy machine
#
# Installs the libraries it needs when missing and it may (root with
# apt-get); otherwise names them.  Speed is measured here, never in the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6

quick=()
save=0
pass=()
for arg; do
  case $arg in
    --quick) quick=(--quick) ;;
    --save) save=1 ;;
    *) pass+=("$arg") ;;
  esac
done

need=()
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
pkg-config --exists openblas 2> /dev/null || need+=(libopenblas-dev)
pkg-config --exists lapacke 2> /dev/null || need+=(liblapacke-dev)
pkg-config --exists eigen3 2> /dev/null || need+=(libeigen3-dev)
"$root/scripts/ensure-deps.sh" ${need[@]+"${need[@]}"}

echo "== build (release flags) =="
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_BENCH=ON \
      -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_EXAMPLES=OFF > /dev/null
cmake --build build-bench -j "$jobs" --target orvane_bench

# The 32-bit DLL first, so that the Linux report can show its figures
# beside its own.  Prints them, or why there are none.
windows_mmmul() {
  if ! command -v i686-w64-mingw32-g++ > /dev/null || ! command -v wine > /dev/null ||
     ! command -v i686-w64-mingw32-windres > /dev/null || ! command -v wineserver > /dev/null; then
    echo "Not measured: the mingw-w64 cross compiler (g++-mingw-w64-i686) or Wine is not installed."
    return
  fi
  ORVANE_WINDOWS_BUILD=$root/build-windows-bench
  . "$root/scripts/windows-env.sh"
  export WINEARCH=win32
  { cmake -S . -B "$ORVANE_WINDOWS_BUILD" -G Ninja \
          -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
          -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=ON &&
    cmake --build "$ORVANE_WINDOWS_BUILD" -j "$jobs" --target orvane_win_bench; } >&2 ||
    { echo "Not measured: the 32-bit build failed."; return; }
  trap windows_cleanup EXIT
  echo "- Wine: $(wine --version)"
  "$root/tests/windows/prepare-prefix.sh" >&2 &&
    (cd "$ORVANE_WINDOWS_BUILD/bin" && timeout 900 wine orvane_win_bench.exe < /dev/null) ||
    echo "Not measured: the 32-bit host did not run under Wine."
  windows_cleanup
  trap - EXIT
}
windows=$root/build-bench/windows.txt
echo "== 32-bit Orvane.dll under Wine =="
windows_mmmul > "$windows"
cat "$windows"

# OpenBLAS picks its kernel when it loads, from OPENBLAS_CORETYPE if set:
# a first run leaves the choice to OpenBLAS itself (the variables unset in
# this command only), the second runs as the environment pins it and shows
# the first run's OpenBLAS beside its own columns.
echo "== benchmarks, OpenBLAS with the kernel it picks itself (progress on stderr) =="
own=$root/build-bench/openblas-own.txt
rm -f "$own"
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1 \
  build-bench/bench/orvane_bench ${quick[@]+"${quick[@]}"} --times-out="$own" \
  ${pass[@]+"${pass[@]}"} > /dev/null

echo "== benchmarks (progress on stderr, report on stdout) =="
commit=$(git describe --always --dirty 2> /dev/null || echo unknown)
OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1 \
  build-bench/bench/orvane_bench ${quick[@]+"${quick[@]}"} --commit="$commit" \
  --windows="$windows" --own-choice="$own" --out=build-bench/RESULTS.md ${pass[@]+"${pass[@]}"}

if [ "$save" = 1 ]; then
  cp build-bench/RESULTS.md bench/RESULTS.md
  # docs/benchmarks.md shows the report without its title, one heading
  # level down, between its two markers.
  awk 'FNR == NR { if (FNR > 1) { sub(/^## /, "### "); body = body $0 "\n" } next }
       /^<!-- benchmark results: begin/ { print; printf "%s", body; skip = 1; next }
       /^<!-- benchmark results: end/ { skip = 0 }
       !skip' bench/RESULTS.md docs/benchmarks.md > build-bench/benchmarks.md
  mv build-bench/benchmarks.md docs/benchmarks.md
  echo "saved: bench/RESULTS.md and docs/benchmarks.md"
fi
