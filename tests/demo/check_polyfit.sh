#!/usr/bin/env bash
# End-to-end runs of the polyfit example: a known fit, the shipped sample,
# the forms in which files come, every kind of bad input with its exit
# status and message, and outputs that cannot be written.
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
# Named as the sources hold it, not by where the build keeps its copy.
run sample 0
grep -qx 'data        : examples/data/sample.csv (21 points)' <<< "$out" || fail "sample: $out"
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

# ---- The forms in which files come: each gives the plain file's results ----
# x^2 + 0.25 at five points; every form below holds these and must print
# exactly what the plain file does.
printf '0,0.25\n0.5,0.5\n1,1.25\n1.5,2.5\n2,4.25\n' > "$work/plain.csv"
run plain 0 --quiet "$work/plain.csv"
plain=$out
grep -qE '^  x\^2 +1$' <<< "$plain" || fail "plain: $plain"
# NAME|printf format of the file|options
forms=(
  'header|x,y\n0,0.25\n0.5,0.5\n1,1.25\n1.5,2.5\n2,4.25\n|'
  'bom_crlf|\xef\xbb\xbfx,y\r\n0,0.25\r\n0.5,0.5\r\n1,1.25\r\n1.5,2.5\r\n2,4.25\r\n|'
  'cr_only|0,0.25\r0.5,0.5\r1,1.25\r1.5,2.5\r2,4.25\r|'
  'no_last_newline|0,0.25\n0.5,0.5\n1,1.25\n1.5,2.5\n2,4.25|'
  'comments|# x, y\n\n0,0.25 # first\n  \n0.5,0.5\n# middle\n1,1.25\n1.5,2.5\n2,4.25\n# end|'
  'semicolon|x;y\n0;0,25\n0,5;0,5\n1;1,25\n1,5;2,5\n2;4,25\n|'
  'semicolon_named|0;0,25\n0,5;0,5\n1;1,25\n1,5;2,5\n2;4,25\n|--separator ;'
  'semicolon_dots|0;0.25\n0.5;0.5\n1;1.25\n1.5;2.5\n2;4.25\n|'
  'tab|x\ty\n0\t0.25\n0.5\t0.5\n1\t1.25\n1.5\t2.5\n2\t4.25\n|'
  'tab_decimal_comma|0\t0,25\n0,5\t0,5\n1\t1,25\n1,5\t2,5\n2\t4,25\n|--separator tab'
  'blanks|  0   0.25\n0.5 0.5\n1\t1.25\n 1.5  2.5 \n2 4.25\n|'
  'quoted|"x","y"\n"0","0.25"\n"0.5", "0.5"\n"1" ,"1.25"\n"1.5","2.5"\n"2","4.25"\n|'
  'quoted_decimal_comma|"0","0,25"\n"0,5","0,5"\n"1","1,25"\n"1,5","2,5"\n"2","4,25"\n|'
  'quoted_names|"time; ""t"", s";"height"\n0;0,25\n0,5;0,5\n1;1,25\n1,5;2,5\n2;4,25\n|-x time; "t", s'
  'third_column|0,0.25,a\n0.5,0.5,b\n1,1.25,\n1.5,2.5,"d,e"\n2,4.25,f\n|'
  'by_name|t,z,h\n0,9,0.25\n0.5,9,0.5\n1,9,1.25\n1.5,9,2.5\n2,9,4.25\n|-x t -y h'
  'by_number|0,9,0.25\n0.5,9,0.5\n1,9,1.25\n1.5,9,2.5\n2,9,4.25\n|-x 1 -y 3'
  'swapped|y,x\n0.25,0\n0.5,0.5\n1.25,1\n2.5,1.5\n4.25,2\n|--x=x --y=y'
)
for form in "${forms[@]}"; do
  IFS='|' read -r name format options <<< "$form"
  printf "$format" > "$work/$name.csv"
  args=()
  case $options in
    -x\ time*) args=(-x "${options#-x }") ;;
    ?*) read -r -a args <<< "$options" ;;
  esac
  run "form_$name" 0 --quiet ${args[@]+"${args[@]}"} "$work/$name.csv"
  [ "$out" = "$plain" ] || fail "form_$name: printed $out"
  [ -z "$err" ] || fail "form_$name: stderr: $err"
done
# Standard input, and the header's names in the results.
"$polyfit" --quiet - < "$work/header.csv" > "$work/stdin.out" 2>&1
[ "$(cat "$work/stdin.out")" = "$plain" ] || fail "stdin: $(cat "$work/stdin.out")"
run columns 0 -x t -y h "$work/by_name.csv"
grep -qx 'columns     : x is column 1 "t", y is column 3 "h" of 3' <<< "$out" || fail "columns: $out"
"$polyfit" - < "$work/header.csv" 2>&1 | grep -qx 'data        : standard input (5 points)' ||
  fail "stdin: no data line for standard input"

# ---- The ends of the double range ----
# Centred, c and h are halved before they are summed, so that the map is
# finite and exact as printed, and the fit right, at the top of the range
# and across all of it.
printf '1e308,1\n1.3e308,2\n1.6e308,3\n' > "$work/top.csv"
printf '%s\n' -1.7e308,1 0,2 1.7e308,3 > "$work/across.csv"
for case in "top|s = (x - 1.3e+308)/3e+307" "across|s = (x - 0)/1.7e+308"; do
  name=${case%%|*}
  run "center_$name" 0 --quiet --center --degree 1 "$work/$name.csv"
  [ "$(head -n 4 <<< "$out")" = "centred     : ${case#*|}
coefficients, highest degree first:
  s^1                      1
  s^0                      2" ] || fail "center_$name: $out"
  awk '/^RMS residual:/ { exit !($3 + 0 < 1e-15) }' <<< "$out" || fail "center_$name: $out"
done
# Residuals whose squares overflow or underflow still have their RMS.
printf '0,1e300\n1,-1e300\n2,1e300\n3,-1e300\n' > "$work/huge-y.csv"
printf '0,1e-200\n1,-1e-200\n2,1e-200\n3,-1e-200\n' > "$work/tiny-y.csv"
for case in "huge-y|1e+300" "tiny-y|1e-200"; do
  run "rms_${case%%|*}" 0 --quiet --degree 0 "$work/${case%%|*}.csv"
  grep -qx "RMS residual: ${case#*|}" <<< "$out" || fail "rms_${case%%|*}: $out"
done

# ---- The picture: its content is checked in the rendering test ----
run plot_fails 1 --plot "$work/no-such-dir/fit.svg" "$work/parabola.csv"
grep -qx "polyfit: cannot write $work/no-such-dir/fit.svg: No such file or directory" <<< "$err" ||
  fail "plot_fails: $err"
run plot_no_value 2 --plot
expect_err plot_no_value "--plot needs a value"
run plot_empty 2 --plot= "$work/parabola.csv"
expect_err plot_empty "--plot needs a file name"

# ---- Outputs that cannot be written: an error, and nothing replaced ----
# Both formats where this polyfit draws PNG (a cross build has no cairo; the
# rendering test requires PNG of a native one).
formats=svg
"$polyfit" --quiet --plot "$work/probe.png" "$work/parabola.csv" < /dev/null > /dev/null 2>&1 &&
  formats="svg png"
"$polyfit" "$work/parabola.csv" < /dev/null > /dev/full 2> "$work/full.err"
[ $? = 1 ] && [ "$(cat "$work/full.err")" = "polyfit: cannot write the results to standard output: No space left on device" ] ||
  fail "full_stdout: $(cat "$work/full.err")"
"$polyfit" "$work/parabola.csv" < /dev/null >&- 2> "$work/closed.err"
[ $? = 1 ] && [ "$(cat "$work/closed.err")" = "polyfit: cannot write the results to standard output: Bad file descriptor" ] ||
  fail "closed_stdout: $(cat "$work/closed.err")"
"$polyfit" --help > /dev/full 2> /dev/null && fail "help to /dev/full: exit 0"
for ext in $formats; do
  ln -sf /dev/full "$work/full.$ext"
  run "full_plot_$ext" 1 --quiet --plot "$work/full.$ext" "$work/parabola.csv"
  [ "$err" = "polyfit: cannot write $work/full.$ext: No space left on device" ] || fail "full_plot_$ext: $err"
done
# A full file system (a small tmpfs, where one can be mounted): the plot it
# would replace is untouched, no temporary file is left, and results cut
# short are an error.
mkdir -p "$work/small"
if mount -t tmpfs -o size=16k tmpfs "$work/small" 2> /dev/null; then
  for ext in $formats; do
    echo old > "$work/small/fit.$ext"
    seq 0 2000 | awk '{ print $1 "," $1 * $1 }' > "$work/many.csv"
    run "full_disk_$ext" 1 --quiet --plot "$work/small/fit.$ext" "$work/many.csv"
    [ "$err" = "polyfit: cannot write $work/small/fit.$ext: No space left on device" ] ||
      fail "full_disk_$ext: $err"
    [ "$(cat "$work/small/fit.$ext")" = old ] || fail "full_disk_$ext: the old picture was replaced"
    [ "$(ls -A "$work/small")" = "fit.$ext" ] || fail "full_disk_$ext: left $(ls -A "$work/small")"
    rm -f "$work/small/fit.$ext"
  done
  "$polyfit" "$work/many.csv" < /dev/null > "$work/small/results" 2> "$work/small.err"
  [ $? = 1 ] && [ "$(cat "$work/small.err")" = "polyfit: cannot write the results to standard output: No space left on device" ] ||
    fail "full_disk_results: $(cat "$work/small.err")"
  umount "$work/small"
else
  echo "note: no tmpfs could be mounted (not root?): the full file system is not tried" >&2
fi
# A picture replaces its file only when complete, keeping its permissions.
echo old > "$work/kept.svg"
chmod 640 "$work/kept.svg"
run replace 0 --quiet --plot "$work/kept.svg" "$work/parabola.csv"
[ "$(stat -c %a "$work/kept.svg")" = 640 ] && grep -q '^<svg ' "$work/kept.svg" ||
  fail "replace: $(stat -c %a "$work/kept.svg") $(head -c 80 "$work/kept.svg")"
[ -z "$(find "$work" -maxdepth 1 -name '.kept.svg.*')" ] || fail "replace: a temporary file was left"
# Through a symbolic link, the file it leads to is replaced, and the link stays.
mkdir -p "$work/shared"
echo old > "$work/shared/fit.svg"
ln -sf shared/fit.svg "$work/link.svg"
run replace_link 0 --quiet --plot "$work/link.svg" "$work/parabola.csv"
[ -L "$work/link.svg" ] && grep -q '^<svg ' "$work/shared/fit.svg" || fail "replace_link: the link was replaced"
# The data file is never the picture's: by its name, a hard or symbolic
# link, or as standard input.
cp "$work/parabola.csv" "$work/data.svg"
ln -f "$work/data.svg" "$work/hard.svg"
ln -sf "$work/data.svg" "$work/soft.svg"
for target in data hard soft; do
  run "plot_is_data_$target" 2 --plot "$work/$target.svg" "$work/data.svg"
  expect_err "plot_is_data_$target" "polyfit: --plot $work/$target.svg is the data file; the picture would replace it"
done
"$polyfit" --plot "$work/data.svg" - < "$work/data.svg" > /dev/null 2>&1
[ $? = 2 ] || fail "plot_is_data_stdin: not refused"
cmp -s "$work/parabola.csv" "$work/data.svg" || fail "plot_is_data: the data file changed"
run plot_pdf 2 --plot "$work/fit.pdf" "$work/parabola.csv"
expect_err plot_pdf "polyfit: --plot writes FILE.svg or FILE.png, not $work/fit.pdf"
mkdir -p "$work/dir.svg"
run plot_dir 2 --plot "$work/dir.svg" "$work/parabola.csv"
expect_err plot_dir "polyfit: --plot $work/dir.svg is a directory"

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
# Standard input reaches polyfit for "-" only.
(cd "$work/here" && PATH=$work/bin:$PATH "$demo_root/scripts/demo.sh" -q - < points.csv \
   > demo-stdin.out 2>&1) || fail "demo.sh -: $(cat "$work/here/demo-stdin.out")"
cmp -s "$work/here/demo.out" "$work/here/demo-stdin.out" || fail "demo.sh -: $(cat "$work/here/demo-stdin.out")"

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
expect_err missing "polyfit: cannot open $work/no-such-file.csv: No such file or directory"
mkdir -p "$work/a-directory"
run directory 1 "$work/a-directory"
expect_err directory "polyfit: cannot read $work/a-directory: Is a directory"
run device 1 /dev/zero
expect_err device "polyfit: /dev/zero is a device, not a file of data"
"$polyfit" - < /dev/zero > /dev/null 2> "$work/device.err"
[ "$(cat "$work/device.err")" = "polyfit: standard input is a device, not a file of data" ] ||
  fail "device_stdin: $(cat "$work/device.err")"

# NAME~command writing $f~options~the whole message, @ for the file's name
bad=(
  'words~printf "0,1\n1,2\nhello\n3,4\n"~~@:3: expected two numbers separated by a comma, like 1.5,2.25; got "hello"'
  'nocomma~printf "# header\n0,1\n1 2\n"~~@:3: expected two numbers separated by a comma, like 1.5,2.25; got "1 2"'
  'half~printf "0,1\n1,\n"~~@:2:3: the y field is empty'
  'word_in_y~printf "x,y\n0,1\n1,abc\n"~~@:3:3: the y field "abc" is not a number'
  'typo_in_line_1~printf "1,2x\n3,4\n"~~@:1:3: the y field "2x" is not a number'
  'one_name~printf "hello\n1,2\n"~~@:1: the header names 1 column, but y is column 2 (a first line that is not a header starts with '"'"'#'"'"')'
  'unknown_separator~printf "1|2\n3|4\n"~~@:2: expected two numbers separated by a comma, a semicolon, a tab or blanks, like 1.5,2.25; got "3|4"'
  'stray_bom~printf "0,1\n\xef\xbb\xbf1,2\n"~~@:2:1: the x field "\uFEFF1" is not a number'
  'control~printf "0,1\n1,\x01\n"~~@:2:3: the y field "\x01" is not a number'
  'nuls~head -c 10000 /dev/zero~~@:1:1: a NUL byte: this is not a text file'
  'nul_after_pair~printf "1,1\0garbage\n2,2\n"~~@:1:4: a NUL byte: this is not a text file'
  'nul_in_long_line~{ printf "0,1\n"; head -c 1020 /dev/zero | tr "\0" 1; printf "\0,5\n"; }~~@:2:1021: a NUL byte: this is not a text file'
  'long~{ printf "0,1\n"; head -c 70000 /dev/zero | tr "\0" 1; echo; }~~@:2: line longer than 65536 bytes'
  'utf16~printf "\xff\xfex\0,\0y\0\n\0"~~@ is UTF-16 text; save it as UTF-8 or as CSV'
  'open_quote~printf "0,1\n1,\"2\n"~~@:2:3: the quoted field is not closed on its line'
  'after_quote~printf "0,1\n\"1\"x,2\n"~~@:2:4: text after the closing quote of a field'
  'underflow~printf "0,1\n1,1e-400\n"~~@:2:3: the y field "1e-400" is too small for a double: it would be read as 0'
  'overflow~printf "0,1\n1e999,2\n"~~@:2:1: the x field "1e999" is too large for a double'
  'inf~printf "0,1\ninf,2\n"~~@:2:1: x and y must be finite numbers; got "inf"'
  'nan~printf "0,1\nnan,2\n"~~@:2:1: x and y must be finite numbers; got "nan"'
  'nan_in_y~printf "0,1\n1,NaN\n"~~@:2:3: x and y must be finite numbers; got "NaN"'
  'infinity~printf "0,1\n-infinity,2\n"~~@:2:1: x and y must be finite numbers; got "-infinity"'
  'nan_payload~printf "0,1\nnan(0x1),2\n"~~@:2:1: x and y must be finite numbers; got "nan(0x1)"'
  'no_such_name~printf "a,b\n1,2\n"~-y c~@:1: no column is named "c"; the header names "a", "b"'
  'name_no_header~printf "1,2\n3,4\n"~-y height~@: no header line names the columns, so the y column "height" cannot be found; give its number'
  'name_twice~printf "x,y,y\n1,2,3\n"~-y y~@:1: the header names columns 2 and 3 "y"; give the y column'"'"'s number'
  'beyond~printf "1,2\n3,4\n"~-y 3~@:2: expected 3 fields separated by a comma, a semicolon, a tab or blanks (x is field 1, y field 3); got "3,4"'
  'given_separator~printf "1,2\n3,4\n"~--separator ;~@:1: expected two numbers separated by a semicolon, like 1,5;2,25; got "1,2"'
)
for case in "${bad[@]}"; do
  IFS='~' read -r name command options message <<< "$case"
  f=$work/$name.csv
  eval "$command" > "$f"
  args=()
  [ -z "$options" ] || read -r -a args <<< "$options"
  run "bad_$name" 1 --degree 1 ${args[@]+"${args[@]}"} "$f"
  expect_err "bad_$name" "polyfit: ${message//@/$f}"
  [ "$err" = "polyfit: ${message//@/$f}" ] || fail "bad_$name: more than the message: $err"
done

printf '0,1\n1,2\n' > "$work/two.csv"
run few 1 --degree 2 "$work/two.csv"
expect_err few "degree 2 needs at least 3 points; the file has 2"

printf '# nothing but comments\n\n' > "$work/empty.csv"
run empty 1 --degree 0 "$work/empty.csv"
expect_err empty "degree 0 needs at least 1 point; the file has 0"
printf 'x,y\n' > "$work/header-only.csv"
run header_only 1 --degree 0 "$work/header-only.csv"
expect_err header_only "degree 0 needs at least 1 point; the file has 0"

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
for bad in 0 -1 ''; do
  run "column_$bad" 2 -x "$bad" "$work/three.csv"
  expect_err "column '$bad'" "the x column"
done
run separator 2 --separator '|' "$work/three.csv"
expect_err separator "polyfit: the separator must be ',', ';', tab or space, not '|'"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "polyfit: all checks passed"
