#!/usr/bin/env bash
# Tests the Python package on both install roads, with Debian's python3:
#   1. the wheel that python/build-wheel.sh makes, installed into a fresh
#      virtual environment (with the system site packages, for Debian's
#      numpy, pytest and Dask), where the whole pytest suite runs on it;
#   2. `pip install --no-build-isolation ./python` into another one, offline,
#      which must install the same package (checked by a short run).
# The plain build (default build/) provides the shared library the suite
# compares the compiled routines with, and the shared cases it replays.
#   python/run-tests.sh [PLAIN_BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
library=$build/src/liborvane.so
cases=$build/tests/orvane_cases.txt
[ -f "$library" ] || { echo "no $library: build the library first" >&2; exit 1; }
[ -f "$cases" ] || { echo "no $cases: run the plain build's tests first (cases_export)" >&2; exit 1; }

# Debian's interpreter and packages: the pyenv python3 a PATH may offer
# has no numpy, and PyPI is out of reach.
py=/usr/bin/python3
need=()
has() { [ -x "$py" ] && "$py" -c "$1" 2> /dev/null; }
has 'import numpy' || need+=(python3-numpy)
has 'import pytest' || need+=(python3-pytest)
has 'import setuptools' || need+=(python3-setuptools)
has 'import wheel' || need+=(python3-wheel)
has 'import pip' || need+=(python3-pip)
has 'import ensurepip' || need+=(python3-venv)
has 'import dask.array' || need+=(python3-dask)
has 'import distributed' || need+=(python3-distributed)
has 'import os, sysconfig; assert os.path.exists(sysconfig.get_paths()["include"] + "/Python.h")' ||
  need+=(python3-dev)
"$root/scripts/ensure-deps.sh" "${need[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export PYTHONDONTWRITEBYTECODE=1 PIP_NO_INDEX=1 PIP_DISABLE_PIP_VERSION_CHECK=1 \
  PIP_ROOT_USER_ACTION=ignore PIP_NO_INPUT=1
# Both roads compile the extension in one CMake folder: the second finds it built.
export ORVANE_PYTHON_BUILD_DIR=$scratch/cmake

echo "-- the wheel, in a fresh virtual environment"
"$root/python/build-wheel.sh" "$scratch/wheel" "$py"
"$py" -m venv --system-site-packages "$scratch/venv-wheel"
"$scratch/venv-wheel/bin/pip" install --quiet --no-deps "$scratch"/wheel/orvane-*.whl
cd "$scratch"
installed=$("$scratch/venv-wheel/bin/python" -c 'import orvane; print(orvane.__file__)')
case $installed in
  "$scratch/venv-wheel/"*) ;;
  *) echo "pytest would test $installed, not the installed wheel" >&2; exit 1 ;;
esac
status=0
ORVANE_TEST_LIBRARY=$library ORVANE_TEST_CASES=$cases \
  "$scratch/venv-wheel/bin/python" -m pytest -q -p no:cacheprovider "$root/python/tests" || status=$?
[ "$status" -ne 5 ] || { echo "pytest collected no tests" >&2; exit 1; }
[ "$status" -eq 0 ] || exit "$status"

echo "-- pip install ./python, in another"
"$py" -m venv --system-site-packages "$scratch/venv-source"
"$scratch/venv-source/bin/pip" install --quiet --no-build-isolation --no-deps "$root/python"
rm -rf "$root/python/build" "$root/python/orvane.egg-info"
"$scratch/venv-source/bin/python" - "$scratch/venv-source" <<'PYEOF'
import importlib.metadata, sys
import orvane
assert orvane.__file__.startswith(sys.argv[1]), orvane.__file__
assert orvane.__version__ == importlib.metadata.version("orvane")
assert list(orvane.solve([[0.0, 2.0], [1.0, 0.0]], [4.0, 3.0])) == [3.0, 2.0]
print("pip install ./python: orvane", orvane.__version__, "from", orvane.__file__)
PYEOF
