#!/bin/sh
# Checks that no object of the library contains a fused multiply-add: the
# kernels round every product before its sum, as the plain loops do, so a
# fused instruction (from a flag that enables FMA, or a contraction the
# compiler was allowed) would change results.
#
#   check_no_fma.sh OBJDUMP OBJECT...
set -eu
objdump=$1
shift
found=$("$objdump" -d --no-show-raw-insn "$@" |
        awk '/^[0-9a-f]+ <.*>:$/ { fn = $2 }
             /\tv?f(n?m(add|sub)|maddsub|msubadd)[0-9a-z]*[ \t]/ { print fn, $0 }')
if [ -n "$found" ]; then
  echo "fused multiply-adds in the library's code:"
  echo "$found"
  exit 1
fi
echo "no fused multiply-add in $# object files"
