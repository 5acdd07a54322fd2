#!/bin/sh
# Checks that src/kernels/lanes.h silences GCC's false uninitialised-read
# warnings of the AVX-512 intrinsics for its own lanes only: compiling the
# probe gives exactly one warning, the probe's real uninitialised read after
# the lanes.  A pragma left in force to the end of every file that includes
# the lanes would hide that one too.
#
#   check_lanes_pragma.sh CXX SOURCE_DIR
set -eu
cxx=$1 src=$2
probe=$src/tests/abi/lanes_pragma_probe.cpp
out=$("$cxx" -std=c++17 -O2 -Wall -mavx512f -mavx512dq -I"$src/src" -c "$probe" -o /dev/null 2>&1) || {
  printf '%s\n' "$out"
  echo "the probe does not compile"
  exit 1
}
line=$(grep -n 'ORVANE_PROBE_WARNING' "$probe" | cut -d: -f1)
warnings=$(printf '%s\n' "$out" | grep 'warning:' || true)
expected=$(printf '%s\n' "$warnings" | grep -c "lanes_pragma_probe.cpp:$line:.*uninitiali" || true)
count=$(printf '%s\n' "$warnings" | grep -c . || true)
if [ "$expected" -ne 1 ] || [ "$count" -ne 1 ]; then
  printf '%s\n' "$out"
  echo "want exactly one warning, the uninitialised read at line $line of the probe"
  exit 1
fi
echo "the lanes' pragma covers the lanes alone"
