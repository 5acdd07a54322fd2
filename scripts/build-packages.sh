#!/usr/bin/env bash
# Builds the packages with release flags in build-packages/ (or the folder
# given) and leaves them there:
#
#   liborvane1, liborvane-dev and python3-orvane (Debian packages);
#   orvane-<version>-windows-x86.zip and orvane-<version>-windows-x64.zip,
#   the archives for Windows users, from Release cross builds of the 32-
#   and the 64-bit DLL (in windows32/ and windows64/ there).
#
#   scripts/build-packages.sh [build folder] [CMake toolchain file]
#
# With a toolchain file the packages are cross-built for its architecture
# (cmake/toolchain-aarch64-linux-gnu.cmake: arm64): liborvane1 and
# liborvane-dev, without the Python package and the Windows archives.
#
# Needs dpkg-dev (dpkg-shlibdeps works out the library's dependencies), and
# for the archives the mingw-w64 cross toolchains and llvm (Orvane.lib);
# installs them when missing and it may (root with apt-get).  Without the
# cross toolchains the archives are skipped, with a message.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-$root/build-packages}
toolchain=()
[ -n "${2:-}" ] && toolchain=(-DCMAKE_TOOLCHAIN_FILE="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")")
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

# A cross build makes the library's two packages: the Python package's
# extension would need the target's Python.
python=(-DORVANE_BUILD_PYTHON=ON -DPython3_EXECUTABLE=/usr/bin/python3)
[ ${#toolchain[@]} -gt 0 ] && python=()
cmake -S . -B "$build" -G Ninja ${toolchain[@]+"${toolchain[@]}"} -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_EXAMPLES=OFF ${python[@]+"${python[@]}"} > /dev/null
cmake --build "$build" -j "$jobs" > "$build/build.log" || { cat "$build/build.log"; exit 1; }
rm -f "$build"/*.deb "$build"/orvane-*-windows-*.zip
# dpkg-shlibdeps reads a cross build's libraries for the architecture the
# packages are for: Debian's multiarch libc6 of that architecture must be
# installed (dpkg --add-architecture, then apt-get install libc6:ARCH).
# GNUInstallDirs gives a cross build no multiarch folder: it is named here.
arch=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
if [ -n "$arch" ]; then
  export DEB_HOST_ARCH=$arch
  multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2> /dev/null)
  cmake "$build" -DCMAKE_INSTALL_LIBDIR="lib/$multiarch" > /dev/null
  cmake --build "$build" -j "$jobs" > "$build/build.log" || { cat "$build/build.log"; exit 1; }
fi
(cd "$build" && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
ls "$build"/*.deb

# The Windows archives come with the packages of the build machine.
[ ${#toolchain[@]} -eq 0 ] || exit 0
. "$root/scripts/windows-env.sh"
windows_skip_reason=
if windows_ensure_tools build; then
  for bits in 32 64; do
    archive=$(windows_archive "$bits" "$build/windows$bits")
    cp "$archive" "$build/"
    ls "$build/${archive##*/}"
  done
else
  echo "NOTE: the Windows archives were not made: $windows_skip_reason"
fi
