#!/usr/bin/env bash
# The benchmark command: builds the library and bench/ with release flags
# (build-bench/), times every routine beside OpenBLAS and BLIS on one
# thread, each with the kernels it is best with on this CPU, libxsmm (small
# products), Eigen and plain C, and prints the report as markdown; it is
# left in build-bench/RESULTS.md.  Where the environment pins OpenBLAS's
# kernel, a second run shows that OpenBLAS too.  When the mingw-w64 cross
# compiler and Wine are installed, it also builds the 32-bit Orvane.dll
# (build-windows-bench/) and times its MMMul under Wine, beside the Linux
# figure.
#
#   scripts/bench.sh [--quick] [--save] [--cpus=LIST] [orvane_bench flags]
#
#   --quick   fewer sizes and repetitions, a shorter run
#   --save    also writes the report to bench/RESULTS.md and into
#             docs/benchmarks.md
#   --cpus    runs the benchmark on these CPUs only (taskset -c LIST), e.g.
#             --cpus=12-14 on a machine others share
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
pin=()
pass=()
for arg; do
  case $arg in
    --quick) quick=(--quick) ;;
    --save) save=1 ;;
    --cpus=*) pin=(taskset -c "${arg#--cpus=}") ;;
    *) pass+=("$arg") ;;
  esac
done

need=()
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
pkg-config --exists openblas 2> /dev/null || need+=(libopenblas-dev)
pkg-config --exists lapacke 2> /dev/null || need+=(liblapacke-dev)
pkg-config --exists eigen3 2> /dev/null || need+=(libeigen3-dev)
pkg-config --exists libxsmm 2> /dev/null || need+=(libxsmm-dev)
# BLIS's header, and its single-threaded build (the threaded ones lock on
# every call, even on one thread).
[ -n "$(ls /usr/include/blis.h /usr/include/*/blis.h 2> /dev/null)" ] || need+=(libblis-dev)
[ -n "$(ls /usr/lib/*/blis-serial/libblis.so.4 2> /dev/null)" ] || need+=(libblis4-serial)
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

# BLIS picks its kernel set from the CPU when it loads, and on a CPU its
# release does not know it may pick badly (0.9.0 takes `generic` on Zen 5).
# This command forces the set measured best on the CPU at hand with
# BLIS_ARCH_TYPE, which BLIS 0.9 reads as the index of the set in its own
# list (orvane_bench --blis-arch=NAME looks it up, and names the set BLIS
# picks by itself): `zen3` on Zen 3 (AMD family 25, models 0-15, 32-47,
# 64-95), `skx` on Zen 5 (family 26); any other CPU keeps BLIS's own
# choice, and a BLIS_ARCH_TYPE already set is kept (an index, or a name).
blis_set() {
  local vendor family model
  vendor=$(awk -F': *' '$1 ~ /^vendor_id/ { print $2; exit }' /proc/cpuinfo)
  family=$(awk -F': *' '$1 ~ /^cpu family/ { print $2; exit }' /proc/cpuinfo)
  model=$(awk -F': *' '$1 ~ /^model[ \t]*$/ { print $2; exit }' /proc/cpuinfo)
  [ "$vendor" = AuthenticAMD ] || return 0
  if [ "$family" = 25 ] && { [ "$model" -le 15 ] || { [ "$model" -ge 32 ] && [ "$model" -le 47 ]; } ||
                             { [ "$model" -ge 64 ] && [ "$model" -le 95 ]; }; }; then
    echo zen3
  elif [ "$family" = 26 ]; then
    echo skx
  fi
}
set_name=$(blis_set)
read -r blis_id blis_own < <(env -u BLIS_ARCH_TYPE build-bench/bench/orvane_bench \
                               --blis-arch="${set_name:-none}") || true
blis_env=()
if [ -n "${BLIS_ARCH_TYPE-}" ]; then
  # BLIS 0.9 aborts on anything but an index of its list: a name is looked
  # up here instead.
  if ! [[ $BLIS_ARCH_TYPE =~ ^[0-9]+$ ]]; then
    read -r id _ < <(env -u BLIS_ARCH_TYPE build-bench/bench/orvane_bench \
                       --blis-arch="$BLIS_ARCH_TYPE") || true
    if [ "${id:--1}" -lt 0 ]; then
      echo "BLIS_ARCH_TYPE=$BLIS_ARCH_TYPE names no kernel set of this BLIS" >&2
      exit 2
    fi
    blis_env=(BLIS_ARCH_TYPE="$id")
  fi
  echo "BLIS: kernel set $BLIS_ARCH_TYPE as the environment sets it (its own choice: ${blis_own:-none})"
elif [ -n "$set_name" ] && [ "${blis_id:--1}" -ge 0 ]; then
  blis_env=(BLIS_ARCH_TYPE="$blis_id")
  echo "BLIS: kernel set $set_name forced (BLIS_ARCH_TYPE=$blis_id; its own choice: $blis_own)"
else
  echo "BLIS: its own choice of kernel set (${blis_own:-BLIS not found})"
fi
one_thread=(OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1 BLIS_NUM_THREADS=1 ${blis_env[@]+"${blis_env[@]}"})

# OpenBLAS picks its kernel when it loads, from OPENBLAS_CORETYPE if set,
# and sizes its blocks from OPENBLAS_L2_SIZE: the main run leaves both to
# OpenBLAS itself (unset in this command only).  Where the environment sets
# either, a first run shows OpenBLAS as pinned there, its calls taking
# turns with Orvane's in that run.
pinned=()
if [ -n "${OPENBLAS_CORETYPE-}${OPENBLAS_L2_SIZE-}" ]; then
  echo "== benchmarks, OpenBLAS as the environment pins it (progress on stderr) =="
  file=$root/build-bench/openblas-pinned.txt
  rm -f "$file"
  env "${one_thread[@]}" ${pin[@]+"${pin[@]}"} build-bench/bench/orvane_bench \
    ${quick[@]+"${quick[@]}"} --times-out="$file" ${pass[@]+"${pass[@]}"} > /dev/null
  pinned=(--pinned="$file")
fi

echo "== benchmarks (progress on stderr, report on stdout) =="
commit=$(git describe --always --dirty 2> /dev/null || echo unknown)
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "${one_thread[@]}" ${pin[@]+"${pin[@]}"} \
  build-bench/bench/orvane_bench ${quick[@]+"${quick[@]}"} --commit="$commit" \
  --windows="$windows" --blis-own="$blis_own" ${pinned[@]+"${pinned[@]}"} \
  --out=build-bench/RESULTS.md ${pass[@]+"${pass[@]}"}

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
