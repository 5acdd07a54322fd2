#!/usr/bin/env bash
# Tests the Python package against a build's liborvane.so (default: build/):
# installed with pip into a scratch folder, then the whole pytest suite on
# the installed copy, then the source tree's own copy finding the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
library=$build/src/liborvane.so
[ -f "$library" ] || { echo "no $library: build the library first" >&2; exit 1; }

# Debian's interpreter, where Debian's python3-* packages go.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
if ! "$py" -c 'import numpy, pytest, setuptools, pip' 2> /dev/null; then
  "$root/scripts/ensure-deps.sh" python3 python3-numpy python3-pytest python3-setuptools python3-pip
  py=/usr/bin/python3
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export PYTHONDONTWRITEBYTECODE=1

# pip builds in the folder it is given: a copy keeps the tree clean.
cp -r "$root/python" "$scratch/source"
"$py" -m pip install --quiet --no-build-isolation --no-deps --no-input \
  --disable-pip-version-check --root-user-action=ignore --target "$scratch/site" "$scratch/source"

cd "$scratch"
installed=$(PYTHONPATH="$scratch/site" ORVANE_LIBRARY="$library" "$py" -c \
  'import orvane; print(orvane.__file__)')
case $installed in
  "$scratch/site/"*) ;;
  *) echo "pytest would test $installed, not the installed package" >&2; exit 1 ;;
esac

status=0
PYTHONPATH="$scratch/site" ORVANE_LIBRARY="$library" \
  "$py" -m pytest -q -p no:cacheprovider "$root/python/tests" || status=$?
if [ "$status" -eq 5 ]; then
  echo "pytest collected no tests" >&2
  exit 1
fi
[ "$status" -eq 0 ] || exit "$status"

# The source tree's copy, with no variable set, takes the tree's build.
[ "$build" = "$root/build" ] || exit 0
PYTHONPATH="$root/python" "$py" - "$library" <<'PYEOF'
import sys
import orvane
assert orvane.library_path == sys.argv[1], orvane.library_path
assert list(orvane.solve([[0.0, 2.0], [1.0, 0.0]], [4.0, 3.0])) == [3.0, 2.0]
print("source tree: orvane from", orvane.__file__, "with", orvane.library_path)
PYEOF
