#!/usr/bin/env bash
# The Windows suite: builds the 32- and the 64-bit Orvane.dll and their
# test hosts with the mingw-w64 cross toolchains and runs them under Wine
# on an Xvfb display (the message boxes need one), and checks the archives
# for Windows users made from Release builds (build-packages/windows32 and
# windows64).  Installs the tools when missing and it may (root with
# apt-get); otherwise reports the suite as skipped and exits 0.  Both DLLs
# are built and tested even when the first fails, so that a fault in one
# build cannot hide the other's results; the script exits non-zero at the
# end when anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
. "$root/scripts/windows-env.sh"

windows_skip_reason=
if ! windows_ensure_tools; then
  echo "== Windows DLLs under Wine =="
  echo "SKIPPED: the Windows suite did not run: $windows_skip_reason"
  exit 0
fi

# One DLL's build and suite.  Called as a condition, where set -e does not
# act: each step's failure is returned by hand.
windows_suite() {
  local archive
  # The archive for Windows users, as scripts/build-packages.sh makes it
  # (there again when it ran), which the suite unpacks and builds against.
  archive=$(windows_archive "$1" "$root/build-packages/windows$1") || return 1
  windows_select "$1"
  windows_configure_and_build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_BUILD_TESTS=ON \
    -DORVANE_WINDOWS_ARCHIVE="$archive" || return 1
  windows_start_display || return 1
  echo "Xvfb on display $DISPLAY, Wine prefix $WINEPREFIX"
  local status=0
  ctest --test-dir "$ORVANE_WINDOWS_BUILD" -j "$jobs" --output-on-failure --timeout 300 \
    < /dev/null || status=1
  # Which kernel paths the path cases ran on under Wine, and which they skipped.
  grep -h '^kernel paths run:' "$ORVANE_WINDOWS_BUILD/Testing/Temporary/LastTest.log" || true
  return $status
}

trap windows_cleanup EXIT
failed=()
for bits in 32 64; do
  echo "== $bits-bit Windows DLL under Wine =="
  windows_suite "$bits" || failed+=("the $bits-bit DLL")
  windows_cleanup
done

# A picture of the box as the user sees it.
"$root/scripts/windows-screenshot.sh" || failed+=("the screenshot")

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
