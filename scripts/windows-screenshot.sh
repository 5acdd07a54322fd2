#!/usr/bin/env bash
# Shows one of Orvane.dll's message boxes under Wine on an Xvfb display and
# saves a screenshot of it: build-windows/screenshots/message-box.png.
# Builds the Windows tree first if needed (as scripts/test-windows.sh does).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. "$root/scripts/windows-env.sh"

windows_skip_reason=
if ! windows_ensure_tools; then
  echo "no screenshot: $windows_skip_reason" >&2
  exit 1
fi
[ -f "$ORVANE_WINDOWS_BUILD/bin/orvane_win_host.exe" ] || windows_configure_and_build

shots=$ORVANE_WINDOWS_BUILD/screenshots
mkdir -p "$shots"
png=$shots/message-box.png
ready=$shots/box-ready
done_file=$shots/box-done
rm -f "$png" "$ready" "$done_file"

host_pid=
cleanup() {
  touch "$done_file"
  if [ -n "$host_pid" ]; then
    timeout 30 tail --pid="$host_pid" -f /dev/null 2> /dev/null || kill "$host_pid" 2> /dev/null || true
  fi
  windows_cleanup
}
trap cleanup EXIT
windows_start_display
WINEPREFIX=$WINEPREFIX "$root/tests/windows/prepare-prefix.sh" > /dev/null

(cd "$ORVANE_WINDOWS_BUILD/bin" &&
 exec wine orvane_win_host.exe hold "$(winepath -w "$ready")" "$(winepath -w "$done_file")" \
   < /dev/null > "$shots/host.log" 2>&1) &
host_pid=$!
for _ in $(seq 300); do
  [ -e "$ready" ] && break
  kill -0 "$host_pid" 2> /dev/null || break
  sleep 0.1
done
if [ ! -e "$ready" ]; then
  echo "the message box did not appear; host output:" >&2
  cat "$shots/host.log" >&2
  exit 1
fi
timeout 30 import -display "$DISPLAY" -window root "$png"
touch "$done_file"
status=0
timeout 60 tail --pid="$host_pid" -f /dev/null || status=1
wait "$host_pid" || status=$?
host_pid=
cat "$shots/host.log"
[ "$status" = 0 ] || { echo "the host reported a failure" >&2; exit 1; }
echo "screenshot: $png"
