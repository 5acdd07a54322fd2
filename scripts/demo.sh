#!/usr/bin/env bash
# Builds the library and the polyfit example, then fits a parabola to the
# shipped sample data.  Arguments go to polyfit, and file names in them are
# taken from the folder the script is run in, for instance
#   ./scripts/demo.sh --degree 3 --plot fit.svg my-points.csv
#   ./scripts/demo.sh --plot fit.png - < my-points.csv
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The demo needs CMake and a C/C++ compiler, installed when missing (as
# root); cairo draws its PNG pictures, installed when it may be, and without
# it the demo still runs and writes SVG.
need=()
command -v cmake > /dev/null || need+=(cmake)
command -v c++ > /dev/null && command -v cc > /dev/null || need+=(g++)
[ ${#need[@]} -eq 0 ] || "$root/scripts/ensure-deps.sh" --only "${need[@]}"
if ! { [ -f /usr/include/cairo/cairo.h ] && command -v pkg-config > /dev/null; } &&
   [ "$(id -u)" = 0 ] && command -v apt-get > /dev/null; then
  "$root/scripts/ensure-deps.sh" --only libcairo2-dev pkg-config ||
    echo "demo: cairo could not be installed: pictures as SVG only" >&2
fi
build=$root/build-demo
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja > /dev/null; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" ${generator[@]+"${generator[@]}"} -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVANE_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" --target polyfit hello_host > /dev/null
# Standard input goes to polyfit only when it reads its data there ("-").
# Otherwise it has none: should the library ever show a notice, it is
# printed and the demo carries on instead of waiting for Enter.
for arg in "$@"; do
  [ "$arg" = - ] && exec "$build/examples/polyfit/polyfit" "$@"
done
exec "$build/examples/polyfit/polyfit" "$@" < /dev/null
