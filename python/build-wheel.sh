#!/usr/bin/env bash
# Builds the wheel of the Python package, extension included, offline with
# the interpreter's own setuptools and wheel:
#   python/build-wheel.sh [OUT_DIR] [PYTHON]     (defaults: build-wheel/, /usr/bin/python3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-wheel}
py=${2:-/usr/bin/python3}
mkdir -p "$out"
"$py" -m pip wheel --quiet --no-build-isolation --no-deps --no-index --no-input \
  --disable-pip-version-check -w "$out" "$root/python"
ls "$out"/orvane-*.whl
