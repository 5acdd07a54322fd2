#!/bin/sh
# Checks that every test of a build has a name that is the same in every
# build: letters, digits and _ . / : - only.  A parameterised test whose
# CTest name carried its printed value would show up here, for instance
# with the bytes of a pointer ("# GetParam() = (16-byte object <63-E7 ...>)").
#
#   check_test_names.sh CTEST BUILD_DIR
set -eu
ctest=$1 build=$2
names=$("$ctest" --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
count=$(printf '%s\n' "$names" | grep -c . || true)
bad=$(printf '%s\n' "$names" | grep -v '^[A-Za-z0-9_./:-]*$' || true)
if [ "$count" -eq 0 ]; then
  echo "no tests listed in $build"
  exit 1
fi
if [ -n "$bad" ]; then
  echo "test names that are not plain (they may change between builds):"
  printf '%s\n' "$bad"
  exit 1
fi
echo "$count test names, all plain"
