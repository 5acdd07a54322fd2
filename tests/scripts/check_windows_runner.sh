#!/bin/sh
# Runs scripts/test-windows.sh with stand-ins for the cross tools, Wine,
# Xvfb, cmake, cpack and ctest, and checks how it goes on when one DLL
# fails (its archive's Release build, its test build or its suite): the
# other DLL is still built and tested, and the script fails at the end.
#
#   check_windows_runner.sh SOURCE_DIR WORK_DIR
set -eu
src=$1 work=$2
rm -rf "$work"
mkdir -p "$work/root/scripts" "$work/bin"
cp "$src/scripts/test-windows.sh" "$src/scripts/windows-env.sh" "$work/root/scripts/"
log=$work/log
cat > "$work/root/scripts/windows-screenshot.sh" <<STUB
#!/bin/sh
echo screenshot >> "$log"
STUB

# The tools the script looks for; those it runs record what they were asked.
for tool in i686-w64-mingw32-g++ i686-w64-mingw32-windres x86_64-w64-mingw32-g++ \
            x86_64-w64-mingw32-windres wine wine64 llvm-dlltool lld-link clang import \
            ninja wineserver; do
  printf '#!/bin/sh\nexit 0\n' > "$work/bin/$tool"
done
printf '#!/bin/sh\necho "install ok installed"\n' > "$work/bin/dpkg-query"
# Xvfb names its display on the descriptor given, then waits to be stopped.
printf '#!/bin/sh\necho 99 >&3\nexec sleep 30\n' > "$work/bin/Xvfb"
cat > "$work/bin/cmake" <<STUB
#!/bin/sh
# A build whose tree is named in FAIL_BUILD fails.
if [ "\$1" = --build ]; then
  echo "build \$(basename "\$2")" >> "$log"
  [ "\$(basename "\$2")" != "\${FAIL_BUILD:-}" ] || exit 1
  mkdir -p "\$2/Testing/Temporary"
  echo "kernel paths run: plain" > "\$2/Testing/Temporary/LastTest.log"
fi
exit 0
STUB
# The archive for Windows users, made in the Release tree it is run in.
printf '#!/bin/sh\n: > orvane-1.0.0-windows-x.zip\n' > "$work/bin/cpack"
cat > "$work/bin/ctest" <<STUB
#!/bin/sh
# The suite of the tree named in FAIL_SUITE fails.
echo "suite \$(basename "\$2")" >> "$log"
[ "\$(basename "\$2")" != "\${FAIL_SUITE:-}" ] || exit 8
exit 0
STUB
chmod +x "$work/bin/"* "$work/root/scripts/"*

failures=0
# run NAME WANT_STATUS WANT_LOG [VAR=VALUE...]: WANT_STATUS 0, or 1 for any
# failure.
run() {
  name=$1 want_status=$2 want_log=$3
  shift 3
  : > "$log"
  status=0
  env PATH="$work/bin:$PATH" "$@" "$work/root/scripts/test-windows.sh" \
    > "$work/$name.out" 2>&1 < /dev/null || status=$?
  got_log=$(tr '\n' ' ' < "$log")
  if { [ "$status" -eq 0 ] && [ "$want_status" -ne 0 ]; } ||
     { [ "$status" -ne 0 ] && [ "$want_status" -eq 0 ]; }; then
    echo "$name: exit status $status, want $want_status"
    failures=$((failures + 1))
  fi
  if [ "$got_log" != "$want_log" ]; then
    echo "$name: ran [$got_log], want [$want_log]"
    failures=$((failures + 1))
  fi
}
all="build windows32 build build-windows suite build-windows build windows64 build build-windows64 suite build-windows64 screenshot "
run all_pass 0 "$all"
run build32_fails 1 "build windows32 build build-windows build windows64 build build-windows64 suite build-windows64 screenshot " \
  FAIL_BUILD=build-windows
run archive32_fails 1 "build windows32 build windows64 build build-windows64 suite build-windows64 screenshot " \
  FAIL_BUILD=windows32
run suite32_fails 1 "$all" FAIL_SUITE=build-windows
run suite64_fails 1 "$all" FAIL_SUITE=build-windows64
if grep -q 'FAILED: the 32-bit DLL$' "$work/suite32_fails.out"; then :; else
  echo "suite32_fails: the summary does not name the 32-bit DLL:"
  cat "$work/suite32_fails.out"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "test-windows.sh runs both DLLs' suites and fails at the end when either fails"
