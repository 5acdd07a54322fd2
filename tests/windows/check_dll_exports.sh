#!/bin/sh
# Checks Orvane.dll as the loader sees it: the export table holds exactly
# the routines of the expected list at their ordinals, undecorated, with no
# export by ordinal alone; the DLL imports from system DLLs only.
#
#   check_dll_exports.sh OBJDUMP DLL EXPECTED
set -eu
objdump=$1 dll=$2 expected=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0

"$objdump" -p "$dll" > "$tmp/p"

sort -n "$expected" > "$tmp/wanted"

# The names with their ordinals: the name table gives each name's index in
# the address table, the ordinal is that index plus the ordinal base.
awk '
  /^Export Address Table -- Ordinal Base/ { base = $NF; in_eat = 1; next }
  in_eat && /^\t\[ *[0-9]+\]/ { n = $0; sub(/^\t\[ */, "", n); sub(/\].*/, "", n); eat[n] = 1; next }
  in_eat && /^$/ { in_eat = 0 }
  /^\[Ordinal\/Name Pointer\] Table/ { in_names = 1; next }
  in_names && /^\t\[/ {
    line = $0
    if (line ~ /\+base\[/) { o = line; sub(/.*\+base\[ */, "", o); sub(/\].*/, "", o); ordinal = o + 0 }
    else { i = line; sub(/^\t\[ */, "", i); sub(/\].*/, "", i); ordinal = i + base; named[i] = 1 }
    print ordinal, $NF
    next
  }
  in_names && /^$/ { in_names = 0 }
  END {
    for (i in eat) if (!(i in named)) print "unnamed", i + base > "/dev/stderr"
  }
' "$tmp/p" 2> "$tmp/unnamed" | sort -n > "$tmp/actual"

if ! cmp -s "$tmp/wanted" "$tmp/actual"; then
  echo "export table differs from $expected (- wanted, + actual):"
  diff "$tmp/wanted" "$tmp/actual" || true
  status=1
fi
if [ -s "$tmp/unnamed" ]; then
  echo "exports by ordinal without a name:"
  cat "$tmp/unnamed"
  status=1
fi

# Imports: the system DLLs and nothing else (no libgcc, libstdc++ or
# winpthread DLL to ship beside it).
imports=$(awk '/DLL Name:/ { print toupper($NF) }' "$tmp/p" | sort | tr '\n' ' ')
if [ "$imports" != "KERNEL32.DLL MSVCRT.DLL USER32.DLL " ]; then
  echo "unexpected DLL dependencies: $imports(want KERNEL32.dll msvcrt.dll USER32.dll)"
  status=1
fi

[ "$status" = 0 ] && echo "exports: $(wc -l < "$tmp/actual") routines at their ordinals; imports: $imports"
exit "$status"
