#!/usr/bin/env bash
# The Windows suite: builds Orvane.dll and its 32-bit test hosts with the
# mingw-w64 cross toolchain and runs them under Wine on an Xvfb display
# (the message boxes need one).  Installs the tools when missing and it may
# (root with apt-get); otherwise reports the suite as skipped and exits 0.
# Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
. "$root/scripts/windows-env.sh"

echo "== 32-bit Windows DLL under Wine =="
windows_skip_reason=
if ! windows_ensure_tools; then
  echo "SKIPPED: the Windows suite did not run: $windows_skip_reason"
  exit 0
fi

windows_configure_and_build
trap windows_cleanup EXIT
windows_start_display
echo "Xvfb on display $DISPLAY, Wine prefix $WINEPREFIX"
ctest --test-dir "$ORVANE_WINDOWS_BUILD" -j "$jobs" --output-on-failure --timeout 300 < /dev/null
windows_cleanup

# A picture of the box as the user sees it.
"$root/scripts/windows-screenshot.sh"
