#!/usr/bin/env bash
# Builds the Debian packages liborvane1, liborvane-dev and python3-orvane
# with release flags in build-packages/ (or the folder given) and leaves them
# there:
#
#   scripts/build-packages.sh [build folder]
#
# Needs dpkg-dev (dpkg-shlibdeps works out the library's dependencies);
# installs it when missing and it may (root with apt-get).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-$root/build-packages}
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6

need=()
command -v dpkg-shlibdeps > /dev/null || need+=(dpkg-dev)
command -v file > /dev/null || need+=(file)
# The Python package's extension is built for Debian's python3 and numpy.
[ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import numpy' 2> /dev/null || need+=(python3 python3-numpy)
[ -n "$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_paths()["include"])' 2> /dev/null)" ] &&
  [ -f "$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_paths()["include"])')/Python.h" ] ||
  need+=(python3-dev)
"$root/scripts/ensure-deps.sh" ${need[@]+"${need[@]}"}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_EXAMPLES=OFF \
      -DORVANE_BUILD_PYTHON=ON -DPython3_EXECUTABLE=/usr/bin/python3 > /dev/null
cmake --build "$build" -j "$jobs" > "$build/build.log" || { cat "$build/build.log"; exit 1; }
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
ls "$build"/*.deb
