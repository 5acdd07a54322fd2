#!/bin/sh
# Checks that no object of the library contains a fused multiply-add (FMA3
# or FMA4, scalar or vector, of any instruction set's kernels): a fused
# operation rounds once where the loops round twice, so it would change
# results whatever the compiler's reasons for emitting it.
#
#   check_no_fma.sh OBJDUMP OBJECT...
set -eu
objdump=$1
shift
found=$("$objdump" -d --no-show-raw-insn "$@" |
        awk '/^[0-9a-f]+ <.*>:$/ { fn = $2 }
             /\tv?fn?m(add|sub|addsub|subadd)[0-9]*[ps][sdh][ \t]/ { print fn, $0 }')
if [ -n "$found" ]; then
  echo "fused multiply-adds in the library's code:"
  echo "$found"
  exit 1
fi
echo "no fused multiply-add in $# object files"
