#!/bin/sh
# Checks that the library's dynamic symbol table defines exactly the names
# listed in the expected file, and that it has the versioned SONAME.
set -eu
lib=$1
expected=$2
actual=$(nm -D --defined-only "$lib" | awk '{print $NF}' | sort)
wanted=$(sort "$expected")
if [ "$actual" != "$wanted" ]; then
  echo "exported symbols differ from $expected:"
  printf '%s\n' "$wanted" > /tmp/orvane_wanted.$$
  printf '%s\n' "$actual" | diff /tmp/orvane_wanted.$$ - || true
  rm -f /tmp/orvane_wanted.$$
  exit 1
fi
soname=$(objdump -p "$lib" | awk '$1 == "SONAME" {print $2}')
case "$soname" in
  liborvane.so.[0-9]*) ;;
  *) echo "unexpected SONAME '$soname'"; exit 1 ;;
esac
echo "exports: $(printf '%s\n' "$actual" | wc -l) names as listed; SONAME $soname"
