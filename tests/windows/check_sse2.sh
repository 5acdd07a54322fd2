#!/bin/sh
# Checks that the library's own code does its double arithmetic in SSE2
# registers: on the x87 stack, with its 80-bit registers, results would
# round differently from the other builds.  Loads and stores of st(0) stay:
# the 32-bit ABI returns doubles there.
#
#   check_sse2.sh OBJDUMP OBJECT...
set -eu
objdump=$1
shift
found=$("$objdump" -d --no-show-raw-insn "$@" |
        awk '/^[0-9a-f]+ <.*>:$/ { fn = $2 }
             /\tf(add|sub|mul|div|sqrt|abs|chs|u?comi?|rndint|prem|sin|cos|scale)[a-z]*[ \t]/ { print fn, $0 }')
if [ -n "$found" ]; then
  echo "x87 arithmetic in the library's code (built without -msse2 -mfpmath=sse?):"
  echo "$found"
  exit 1
fi
echo "no x87 arithmetic in $# object files"
