#!/usr/bin/env bash
# End-to-end runs of the polyfit example: a known fit, the shipped sample,
# and every kind of bad input with its exit status and message.
#   check_polyfit.sh POLYFIT SCRATCH_DIR
set -uo pipefail
polyfit=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run NAME EXPECTED_STATUS ARGS...: runs polyfit with no terminal on either
# side, keeping its standard output and error in $out and $err.
run() {
  local name=$1 want=$2
  shift 2
  "$polyfit" "$@" < /dev/null > "$work/$name.out" 2> "$work/$name.err"
  local got=$?
  out=$(cat "$work/$name.out")
  err=$(cat "$work/$name.err")
  [ "$got" = "$want" ] || fail "$name: exit status $got, expected $want; stderr: $err"
}

expect_err() {  # NAME TEXT: the message names the problem, and it is ours
  grep -qF -- "$2" <<< "$err" || fail "$1: stderr lacks '$2': $err"
  grep -q DLL_Error <<< "$err" && fail "$1: the library was asked and refused: $err"
  [ -z "$out" ] || fail "$1: printed a result: $out"
}

# ---- A known fit: y = 2 x^2 - 3 x + 1, with comments, blanks and CRLF ----
printf '# x, y\n\n0,1\n  1 , 0   # comment after a pair\n2,3\r\n\t3,10\n4,21\n# end\n' \
  > "$work/parabola.csv"
run parabola 0 --degree 2 "$work/parabola.csv"
coeffs=$(awk '/^  x\^/ { print $2 }' <<< "$out" | tr '\n' ' ')
awk -v c="$coeffs" 'BEGIN {
  split(c, v, " "); want[1] = 2; want[2] = -3; want[3] = 1;
  for (i = 1; i <= 3; ++i) if (v[i] - want[i] > 1e-9 || want[i] - v[i] > 1e-9) exit 1;
  exit length(v) != 3 }' || fail "parabola: coefficients '$coeffs', expected 2 -3 1"
grep -q '^data *: .*parabola.csv (5 points)$' <<< "$out" || fail "parabola: no data line: $out"
grep -q '^degree *: 2 (least squares)$' <<< "$out" || fail "parabola: no degree line"
rms=$(awk '/^RMS residual:/ { print $3 }' <<< "$out")
awk -v r="$rms" 'BEGIN { exit !(r != "" && r + 0 < 1e-9) }' || fail "parabola: RMS '$rms'"
# The table: one row per point, x then y.
rows=$(awk 'NF == 4 && $1 ~ /^[-0-9.e+]+$/ { print $1 "," $2 }' <<< "$out" | tr '\n' ' ')
[ "$rows" = "0,1 1,0 2,3 3,10 4,21 " ] || fail "parabola: table rows '$rows'"
[ -z "$err" ] || fail "parabola: stderr: $err"

# Interpolation, with -d and the degree as --degree=.
printf '0,1\n1,3\n2,7\n' > "$work/three.csv"
run three 0 -d 2 "$work/three.csv"
grep -q '^degree *: 2 (interpolation)$' <<< "$out" || fail "three: $out"
run three_eq 0 --degree=1 "$work/three.csv"
grep -q '^degree *: 1 (least squares)$' <<< "$out" || fail "three_eq: $out"

# ---- The shipped sample, found without a path, default degree 2 ----
run sample 0
grep -q '^data *: .*sample.csv (21 points)$' <<< "$out" || fail "sample: $out"
grep -q '^degree *: 2 (least squares)$' <<< "$out" || fail "sample: default degree"
grep -q '^RMS residual: ' <<< "$out" || fail "sample: no RMS line"
# Found from another working directory too.
(cd "$work" && "$polyfit" < /dev/null > sample_elsewhere.out 2>&1) || fail "sample from elsewhere"

# ---- Bad input: each refused with its own message, never by the library ----
run missing 1 "$work/no-such-file.csv"
expect_err missing "cannot open $work/no-such-file.csv"

mkdir -p "$work/a-directory"
run directory 1 "$work/a-directory"
expect_err directory "$work/a-directory"

printf '0,1\n1,2\nhello\n3,4\n' > "$work/words.csv"
run words 1 "$work/words.csv"
expect_err words "words.csv:3: expected two numbers separated by a comma"
expect_err words '"hello"'

printf '# header\n0,1\n1 2\n' > "$work/nocomma.csv"
run nocomma 1 "$work/nocomma.csv"
expect_err nocomma "nocomma.csv:3:"

printf '0,1\n1,2,3\n' > "$work/three-columns.csv"
run columns 1 "$work/three-columns.csv"
expect_err columns "three-columns.csv:2:"

printf '0,1\n1,\n' > "$work/half.csv"
run half 1 "$work/half.csv"
expect_err half "half.csv:2:"

printf '0,1\n1,nan\n2,3\n' > "$work/nan.csv"
run nan 1 "$work/nan.csv"
expect_err nan "nan.csv:2: x and y must be finite numbers"

printf '0,1\n%s\n' "$(head -c 2000 /dev/zero | tr '\0' '1')" > "$work/long.csv"
run long 1 "$work/long.csv"
expect_err long "long.csv:2: line longer than"

printf '0,1\n1,2\n' > "$work/two.csv"
run few 1 --degree 2 "$work/two.csv"
expect_err few "degree 2 needs at least 3 points; the file has 2"

printf '# nothing but comments\n\n' > "$work/empty.csv"
run empty 1 --degree 0 "$work/empty.csv"
expect_err empty "degree 0 needs at least 1 point; the file has 0"

printf '1,1\n1,2\n2,3\n1,4\n' > "$work/same-x.csv"
run same_x 1 --degree 2 "$work/same-x.csv"
expect_err same_x "degree 2 needs at least 3 different x values; the file has 2"

for bad in abc -1 2.5 '' 99999999999; do
  run "degree_$bad" 2 --degree "$bad" "$work/three.csv"
  expect_err "degree '$bad'" "the degree must be an integer"
done
run no_value 2 --degree
expect_err no_value "--degree needs a value"
run unknown 2 --frobnicate
expect_err unknown "unknown option --frobnicate"
run two_files 2 "$work/three.csv" "$work/two.csv"
expect_err two_files "only one data file"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "polyfit: all checks passed"
