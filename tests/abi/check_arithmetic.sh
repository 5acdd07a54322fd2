#!/bin/sh
# Checks the instructions the library's objects do their double arithmetic
# with, whatever the compiler's reasons for emitting them:
#   x87  none on the x87 stack, whose 80-bit registers would round
#        differently from the other builds (loads and stores of st(0) stay:
#        the 32-bit ABI returns doubles there);
#   fma  no fused multiply-add (x86's FMA3 or FMA4; AArch64's fmla, fmls,
#        fmadd, fmsub, fnmadd, fnmsub, their by-element, widening and SVE
#        forms), scalar or vector, in any instruction set's kernels, which
#        rounds once where the loops round twice.
#
#   check_arithmetic.sh x87|fma OBJDUMP OBJECT...
set -eu
kind=$1
objdump=$2
shift 2
case $kind in
  x87) pattern='\tf(add|sub|mul|div|sqrt|abs|chs|u?comi?|rndint|prem|sin|cos|scale)[a-z]*[ \t]'
       what="x87 arithmetic (built without -msse2 -mfpmath=sse?)" ;;
  fma) pattern='\t(v?fn?m(add|sub|addsub|subadd)[0-9]*[ps][sdh]|(bf)?fn?ml[as][a-z0-9]*|fn?m(add|sub|ad|sb))[ \t.]'
       what="fused multiply-adds" ;;
  *) echo "unknown kind $kind" >&2; exit 2 ;;
esac
listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
# An object objdump cannot read must fail the check, not pass it empty.
"$objdump" -d --no-show-raw-insn "$@" > "$listing"
found=$(awk -v pattern="$pattern" '/^[0-9a-f]+ <.*>:$/ { fn = $2 }
                                   $0 ~ pattern { print fn, $0 }' "$listing")
if [ -n "$found" ]; then
  echo "$what in the library's code:"
  echo "$found"
  exit 1
fi
echo "no $kind instruction in $# object files"
