#!/bin/sh
# Installs a Windows build tree into a scratch prefix, or unpacks the
# archive for Windows users (a .zip made by scripts/build-packages.sh) there,
# then builds the consumer against it as a MinGW program would be built,
# three times: with find_package(Orvane) found through CMAKE_PREFIX_PATH and
# the project's toolchain file, with the flags of the installed orvane.pc,
# and with the plain -I and -L of the archive's README.  Each runs under
# Wine (EMULATOR) with the DLL beside it.  An archive is also checked for
# its exact contents, a Release DLL with its export table, files that name
# no folder of the machine it was made on, and Windows line ends.
#
#   check_windows_install.sh BUILD|ARCHIVE WORK CONSUMER TOOLCHAIN CC EMULATOR [EXPORTS]
set -eu
build=$1 work=$2 consumer=$3 toolchain=$4 cc=$5 emulator=$6 exports=${7:-}
tree=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
fail() { echo "windows install: $*"; exit 1; }

case $build in
  *.zip)
    mkdir "$work/unpacked"
    (cd "$work/unpacked" && cmake -E tar xf "$build")
    name=$(basename "$build" .zip)
    prefix=$work/unpacked/$name
    [ "$(ls "$work/unpacked")" = "$name" ] || fail "$build does not hold one folder $name"
    (cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > "$work/contents"
    LC_ALL=C sort > "$work/expected" <<LIST
LICENSE.txt
README.txt
bin/Orvane.dll
bindings/csharp/Orvane.cs
bindings/vba/Orvane.bas
include/ORVANE.h
lib/Orvane.def
lib/Orvane.lib
lib/cmake/Orvane/OrvaneConfig.cmake
lib/cmake/Orvane/OrvaneConfigVersion.cmake
lib/cmake/Orvane/OrvaneTargets-release.cmake
lib/cmake/Orvane/OrvaneTargets.cmake
lib/libOrvane.dll.a
lib/pkgconfig/orvane.pc
LIST
    diff -u "$work/expected" "$work/contents" || fail "$build holds other files than it should"
    for f in include/ORVANE.h bindings/vba/Orvane.bas bindings/csharp/Orvane.cs; do
      cmp -s "$tree/$f" "$prefix/$f" || fail "$f differs from the sources'"
    done
    for f in README.txt LICENSE.txt; do
      awk '!/\r$/ { bad = 1 } END { exit bad }' "$prefix/$f" || fail "$f has lines without CRLF"
    done
    ! grep -rlaF -e "$tree" -e "$(cd "$(dirname "$build")" && pwd)" "$prefix" ||
      fail "files of $build name folders of the machine that made it"
    objdump=${cc%gcc}objdump
    ! "$objdump" -h "$prefix/bin/Orvane.dll" | grep -q '\.debug' ||
      fail "Orvane.dll carries debugging information: not a Release build"
    [ -z "$exports" ] || "$tree/tests/windows/check_dll_exports.sh" "$objdump" \
      "$prefix/bin/Orvane.dll" "$exports" || fail "the archive's DLL exports other routines"
    ;;
  *)
    prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" > "$work/install.log"
    ;;
esac
for f in bin/Orvane.dll lib/libOrvane.dll.a lib/Orvane.lib lib/Orvane.def include/ORVANE.h \
         lib/pkgconfig/orvane.pc lib/cmake/Orvane/OrvaneConfig.cmake; do
  test -f "$prefix/$f" || fail "missing $f"
done

cmake -S "$consumer" -B "$work/cmake-consumer" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_PREFIX_PATH="$prefix" > "$work/configure.log"
cmake --build "$work/cmake-consumer" > "$work/build.log"
cp "$prefix/bin/Orvane.dll" "$work/cmake-consumer/"
(cd "$work/cmake-consumer" && "$emulator" consumer.exe)

libs=$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --static --libs orvane)
case " $libs " in
  *" -lm "* | *" -ldl "*) fail "orvane.pc names Linux libraries: $libs" ;;
esac
mkdir -p "$work/pkgconfig-consumer" "$work/plain-consumer"
# shellcheck disable=SC2046
"$cc" -std=c99 -Wall -Werror "$consumer/consumer.c" \
      $(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags orvane) $libs \
      -static-libgcc -o "$work/pkgconfig-consumer/consumer.exe"
cp "$prefix/bin/Orvane.dll" "$work/pkgconfig-consumer/"
(cd "$work/pkgconfig-consumer" && "$emulator" consumer.exe)
(cd "$prefix" && "$cc" -std=c99 -Wall -Werror "$consumer/consumer.c" -Iinclude -Llib -lOrvane \
   -static-libgcc -o "$work/plain-consumer/consumer.exe")
cp "$prefix/bin/Orvane.dll" "$work/plain-consumer/"
(cd "$work/plain-consumer" && "$emulator" consumer.exe)
echo "install: find_package, pkg-config and plain consumers of the Windows DLL in $(basename "$build") built and ran"
