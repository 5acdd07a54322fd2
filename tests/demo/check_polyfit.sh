#!/usr/bin/env bash
# End-to-end runs of the polyfit example: a known fit, the shipped sample,
# and every kind of bad input with its exit status and message.
#   check_polyfit.sh POLYFIT SCRATCH_DIR [EMULATOR]
# (EMULATOR: the command that runs a cross build's programs.)
set -uo pipefail
polyfit=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
emulator=${3:-}
rm -rf "$work"
mkdir -p "$work"
# Under an emulator, every run below (also demo.sh's and script(1)'s) goes
# through a wrapper that starts it.
if [ -n "$emulator" ]; then
  printf '#!/bin/sh\nexec %s "%s" "$@"\n' "$emulator" "$polyfit" > "$work/polyfit"
  chmod +x "$work/polyfit"
  polyfit=$work/polyfit
fi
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

# ---- --quiet: the coefficients and the RMS residual, nothing else ----
run quiet 0 --quiet "$work/parabola.csv"
[ "$(grep -c . <<< "$out")" = 5 ] || fail "quiet: not 5 lines: $out"
[ "$(sed -n 1p <<< "$out")" = "coefficients, highest degree first:" ] || fail "quiet: $out"
grep -q '^  x^2 ' <<< "$out" && grep -q '^RMS residual: ' <<< "$out" || fail "quiet: $out"
[ -z "$err" ] || fail "quiet: stderr: $err"

# ---- Offset abscissae: years 1990-2020, degree 3 ----
# close TEXT WANT TOLERANCE: a number within a relative tolerance.
close() {
  awk -v g="$1" -v w="$2" -v t="$3" 'BEGIN { d = g - w; if (d < 0) d = -d;
    a = w < 0 ? -w : w; exit !(g != "" && d <= t * a) }'
}
yearly=$(cd "$(dirname "$0")/../../examples/data" && pwd)/yearly.csv
# In x, the normal equations lose the fit (numpy's RMS is 0.0414524), and
# the demo says so once, after its results, and points to --center.
run yearly_x 0 --quiet --degree 3 "$yearly"
close "$(awk '/^RMS residual:/ { print $3 }' <<< "$out")" 0.164796 1e-5 ||
  fail "yearly_x: RMS: $out"
[ "$(grep -c . <<< "$err")" = 1 ] || fail "yearly_x: not one warning: $err"
grep -qF 'warning: '"$yearly"': the normal equations in x lost digits (x has middle 2005 and half width 15): RMS residual 0.164796, against 0.0414524 for the fit in s = (x - c)/h; run again with --center' <<< "$err" ||
  fail "yearly_x: warning: $err"
# Centred, the fit is numpy's Polynomial.fit: the same map, coefficients in
# s highest first, and the same RMS residual.
run yearly_s 0 --degree 3 --center "$yearly"
[ -z "$err" ] || fail "yearly_s: stderr: $err"
grep -qx 'centred     : s = (x - 2005)/15' <<< "$out" || fail "yearly_s: no map line: $out"
got=$(awk '/^  s\^/ { print $2 }' <<< "$out" | tr '\n' ' ')
want="-6.90074444905 4.57983444357 11.495852533 23.005098291"
read -r -a g <<< "$got"
read -r -a w <<< "$want"
[ "${#g[@]}" = 4 ] || fail "yearly_s: coefficients '$got'"
for k in 0 1 2 3; do
  close "${g[$k]:-}" "${w[$k]}" 1e-8 || fail "yearly_s: coefficients '$got', numpy '$want'"
done
grep -q '^p(s) = -6.900744449 s^3 + 4.579834444 s^2 + 11.49585253 s + 23.00509829$' <<< "$out" ||
  fail "yearly_s: polynomial line: $out"
close "$(awk '/^RMS residual:/ { print $3 }' <<< "$out")" 0.0414523849 1e-5 ||
  fail "yearly_s: RMS: $out"
# The table still lists x; the fitted value is p(s) at s = -1.
grep -qE '^ +1990 +23.008 +22.9898 +0.0181753$' <<< "$out" || fail "yearly_s: table: $out"
# No warning where nothing was lost: the sample near 0, an exact line
# over the years (rounding only), and an interpolation, which has no spare
# points to lose a fit over.
seq 1990 2020 | awk '{ print $1 "," 0.5 * ($1 - 2000) + 3 }' > "$work/line.csv"
printf '1990,1\n2000,3\n2010,2\n2020,5\n' > "$work/four.csv"
for case in "sample:" "line:--degree 1 $work/line.csv" "interpolation:--degree 3 $work/four.csv"; do
  read -r -a args <<< "${case#*:}"
  run "no_warning_${case%%:*}" 0 ${args[@]+"${args[@]}"}
  [ -z "$err" ] || fail "no_warning_${case%%:*}: $err"
done
# One abscissa (degree 0) has no width to map by: h = 1, and the mean.
printf '5,1\n5,3\n' > "$work/one-x.csv"
run one_x 0 --center --degree 0 "$work/one-x.csv"
grep -qx 'centred     : s = (x - 5)/1' <<< "$out" && grep -qE '^  s\^0 +2$' <<< "$out" ||
  fail "one_x: $out"

# ---- The picture: its content is checked in the rendering test ----
run plot_fails 1 --plot "$work/no-such-dir/fit.svg" "$work/parabola.csv"
grep -qx "polyfit: cannot write $work/no-such-dir/fit.svg: No such file or directory" <<< "$err" ||
  fail "plot_fails: $err"
run plot_no_value 2 --plot
expect_err plot_no_value "--plot needs a value"
run plot_empty 2 --plot= "$work/parabola.csv"
expect_err plot_empty "--plot needs a file name"

# ---- demo.sh from another folder: names are taken from there ----
# A copy of the script in a scratch tree, over this polyfit and a cmake that
# does nothing, runs it without building.
demo_root=$work/demo-root
mkdir -p "$demo_root/scripts" "$demo_root/build-demo/examples/polyfit" "$work/bin" "$work/here"
cp "$(dirname "$0")/../../scripts/demo.sh" "$demo_root/scripts/"
ln -s "$polyfit" "$demo_root/build-demo/examples/polyfit/polyfit"
touch "$demo_root/build-demo/CMakeCache.txt"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/cmake"
chmod +x "$work/bin/cmake"
cp "$work/parabola.csv" "$work/here/points.csv"
(cd "$work/here" && PATH=$work/bin:$PATH "$demo_root/scripts/demo.sh" -q --plot fit.svg points.csv \
   > demo.out 2> demo.err) || fail "demo.sh elsewhere: $(cat "$work/here/demo.err")"
grep -q '^RMS residual: ' "$work/here/demo.out" || fail "demo.sh elsewhere: $(cat "$work/here/demo.out")"
[ -s "$work/here/fit.svg" ] || fail "demo.sh elsewhere: no fit.svg in the folder it was run in"

# ---- Progress of a slow read, on a terminal only ----
# A pipe that delivers some points, pauses, then the rest; script(1) gives
# polyfit a terminal.  The feeder is ended in any case, so that a polyfit
# that never opened the pipe cannot leave it waiting.
slow_feed() {
  { printf '0,1\n1,0\n2,3\n'; sleep 1.5; printf '3,10\n4,21\n'; } > "$work/slow.csv" &
  feeder=$!
}
stop_feed() {
  kill "$feeder" 2> /dev/null
  wait "$feeder" 2> /dev/null
}
mkfifo "$work/slow.csv"
slow_feed
run slow_pipe 0 --quiet "$work/slow.csv"
stop_feed
[ -z "$err" ] || fail "slow_pipe: progress without a terminal: $err"
if command -v script > /dev/null; then
  slow_feed
  timeout 60 script -qec "'$polyfit' --quiet '$work/slow.csv' < /dev/null" /dev/null \
    > "$work/tty.out" 2>&1 || fail "slow_tty: $(cat "$work/tty.out")"
  stop_feed
  grep -q "polyfit: reading $work/slow.csv: 3 points" "$work/tty.out" &&
    grep -q "reading $work/slow.csv: 5 points" "$work/tty.out" ||
    fail "slow_tty: no progress: $(cat "$work/tty.out")"
else
  fail "script(1) (util-linux) is missing"
fi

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
