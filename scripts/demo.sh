#!/usr/bin/env bash
# Builds the library and the polyfit example, then fits a parabola to the
# shipped sample data.  Arguments go to polyfit, and file names in them are
# taken from the folder the script is run in, for instance
#   ./scripts/demo.sh --degree 3 --plot fit.svg my-points.csv
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The demo needs only CMake and a C/C++ compiler; the test suite's own
# dependencies are fetched only when a build tool is missing.
if ! command -v cmake > /dev/null || ! command -v c++ > /dev/null || ! command -v cc > /dev/null; then
  "$root/scripts/ensure-deps.sh"
fi
build=$root/build-demo
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja > /dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" ${generator[@]+"${generator[@]}"} -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANE_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" --target polyfit hello_host > /dev/null
# No terminal input: should the library ever show a notice, it is printed
# and the demo carries on instead of waiting for Enter.
exec "$build/examples/polyfit/polyfit" "$@" < /dev/null
