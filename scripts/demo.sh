#!/usr/bin/env bash
# Builds the library and the polyfit example, then fits a parabola to the
# shipped sample data.  Arguments go to polyfit, for instance
#   ./scripts/demo.sh --degree 3 my-points.csv
set -euo pipefail
cd "$(dirname "$0")/.."
# The demo needs only CMake and a C/C++ compiler; the test suite's own
# dependencies are fetched only when a build tool is missing.
if ! command -v cmake > /dev/null || ! command -v c++ > /dev/null || ! command -v cc > /dev/null; then
  ./scripts/ensure-deps.sh
fi
generator=()
if [ ! -f build-demo/CMakeCache.txt ] && command -v ninja > /dev/null; then
  generator=(-G Ninja)
fi
cmake -S . -B build-demo ${generator[@]+"${generator[@]}"} -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANE_BUILD_TESTS=OFF > /dev/null
cmake --build build-demo --target polyfit hello_host > /dev/null
# No terminal input: should the library ever show a notice, it is printed
# and the demo carries on instead of waiting for Enter.
exec ./build-demo/examples/polyfit/polyfit "$@" < /dev/null
