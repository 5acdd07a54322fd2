#!/bin/sh
# Makes the Wine prefix of the build tree ready and starts its wineserver
# and services.
#
# The server is started here, detached and with its output sent to
# /dev/null, so that the test programs connect to it instead of each
# auto-starting one that would hold the test's output pipe open.  The
# prefix is made once; message boxes are left unmanaged by a window
# manager (there is none under Xvfb), else each one takes seconds to go.
set -eu
: "${WINEPREFIX:?}"
mkdir -p "$WINEPREFIX"
# Fails when the prefix's server is already up, which is as good.
wineserver -p30 < /dev/null > /dev/null 2>&1 || true
if [ ! -f "$WINEPREFIX/.orvane-ready" ]; then
  timeout 180 wineboot -i < /dev/null > /dev/null 2>&1
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f \
    < /dev/null > /dev/null 2>&1
  touch "$WINEPREFIX/.orvane-ready"
fi
# The first program of a session also starts Wine's services and desktop
# process, which inherit its output and live as long as the server; start
# them here so that they hold /dev/null and not a test's output.
timeout 60 wine cmd.exe /c exit < /dev/null > /dev/null 2>&1
echo "Wine prefix $WINEPREFIX ready"
