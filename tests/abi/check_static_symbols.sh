#!/bin/sh
# Checks that every global symbol the static library defines is one of the
# routines listed in the expected file or lies in namespace orvane, so that
# a host linking the archive cannot meet any other name of the library.
# Weak instances of the standard library's templates are allowed: the
# linker merges them with the host's own copies of the same code.
set -eu
archive=$1
expected=$2
stray=$(nm -g --defined-only "$archive" | awk 'NF == 3 {print $2, $3}' | sort -u |
  while read -r type name; do
    grep -qx "$name" "$expected" && continue
    case "$name" in
      _ZN6orvane* | _ZNK6orvane* | _ZZN6orvane* | _ZZNK6orvane* | _ZGVZN6orvane* | \
      _ZT[VIS]N6orvane*) continue ;;
    esac
    case "$type:$name" in
      [WVu]:_ZSt* | [WVu]:_ZNSt* | [WVu]:_ZNKSt*) continue ;;
    esac
    echo "$type $name"
  done)
if [ -n "$stray" ]; then
  echo "global symbols outside the routines and namespace orvane:"
  echo "$stray" | c++filt
  exit 1
fi
echo "static library: every global symbol is a routine or in namespace orvane"
