#!/usr/bin/env bash
# Renders the picture of polyfit --plot in headless Chromium and checks it
# (check_plot.py); installs Chromium and Python first where they are missing.
#   check_plot.sh POLYFIT SCRATCH_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
need=()
command -v chromium > /dev/null || need+=(chromium)
command -v python3 > /dev/null || need+=(python3)
if [ ${#need[@]} -gt 0 ]; then
  "$here/../../scripts/ensure-deps.sh" "${need[@]}" < /dev/null
fi
exec python3 "$here/check_plot.py" "$@"
