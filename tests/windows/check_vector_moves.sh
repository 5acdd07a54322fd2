#!/bin/sh
# Checks that the 64-bit DLL's code moves vectors to and from memory only
# with the unaligned instructions: GCC spills 32- and 64-byte vectors to a
# stack that 64-bit Windows aligns to 16 bytes only, and an aligned move
# there faults.  The assembler's -muse-unaligned-vector-move gives this.
#
#   check_vector_moves.sh OBJDUMP OBJECT...
set -eu
objdump=$1
shift
# A failing objdump must fail the check, not pass it on no object.
code=$("$objdump" -d --no-show-raw-insn "$@")
found=$(printf '%s\n' "$code" |
        awk '/^[0-9a-f]+ <.*>:$/ { fn = $2 }
             /\tv?mov(aps|apd|dqa|dqa32|dqa64)[ \t].*\(/ { print fn, $0 }')
if [ -n "$found" ]; then
  echo "aligned vector moves to or from memory (built without -Wa,-muse-unaligned-vector-move?):"
  echo "$found"
  exit 1
fi
spills=$(printf '%s\n' "$code" | grep -cE '[yz]mm[0-9]+,[-0-9a-fx]*\(%rsp\)' || true)
echo "no aligned vector moves to memory in $# object files ($spills wide spills to the stack)"
