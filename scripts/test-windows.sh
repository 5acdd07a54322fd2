#!/usr/bin/env bash
# The Windows suite: builds the 32- and the 64-bit Orvane.dll and their
# test hosts with the mingw-w64 cross toolchains and runs them under Wine
# on an Xvfb display (the message boxes need one), and checks the archives
# for Windows users made from Release builds (build-packages/windows32 and
# windows64).  Installs the tools when missing and it may (root with
# apt-get); otherwise reports the suite as skipped and exits 0.  Exits
# non-zero when a test fails.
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

trap windows_cleanup EXIT
for bits in 32 64; do
  echo "== $bits-bit Windows DLL under Wine =="
  # The archive for Windows users, as scripts/build-packages.sh makes it
  # (there again when it ran), which the suite unpacks and builds against.
  archive=$(windows_archive "$bits" "$root/build-packages/windows$bits")
  windows_select "$bits"
  windows_configure_and_build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_BUILD_TESTS=ON \
    -DORVANE_WINDOWS_ARCHIVE="$archive"
  windows_start_display
  echo "Xvfb on display $DISPLAY, Wine prefix $WINEPREFIX"
  ctest --test-dir "$ORVANE_WINDOWS_BUILD" -j "$jobs" --output-on-failure --timeout 300 < /dev/null
  # Which kernel paths the path cases ran on under Wine, and which they skipped.
  grep -h '^kernel paths run:' "$ORVANE_WINDOWS_BUILD/Testing/Temporary/LastTest.log" || true
  windows_cleanup
done

# A picture of the box as the user sees it.
"$root/scripts/windows-screenshot.sh"
