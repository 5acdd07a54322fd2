#!/bin/sh
# Runs the digest program (under EMULATOR, for a Windows build) and
# compares its lines with the expected digests, which every build shares.
# The lines of routines whose results come from the platform's pow, sin
# and cos are shown, not compared.
#
#   check_digests.sh EXPECTED PROGRAM [EMULATOR]
set -eu
expected=$1 program=$2
emulator=${3:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$(dirname "$program")" && $emulator "$program") | tr -d '\r' > "$tmp/actual"
grep -v '^#' "$expected" > "$tmp/wanted"
status=0
while read -r name digest; do
  got=$(awk -v n="$name" '$1 == n { print $2 }' "$tmp/actual")
  if [ "$got" != "$digest" ]; then
    echo "FAIL: $name: digest ${got:-missing}, want $digest"
    status=1
  fi
done < "$tmp/wanted"
awk 'NR == FNR { want[$1] = 1; next } !($1 in want) { print "not compared (pow, sin, cos):", $0 }' \
  "$tmp/wanted" "$tmp/actual"
[ "$status" = 0 ] && echo "digests: $(wc -l < "$tmp/wanted") routines' results as expected"
exit "$status"
