#!/bin/sh
# Installs a Windows build tree into a scratch prefix, then builds the
# consumer against it as a MinGW program would be built, twice: with
# find_package(Orvane) found through CMAKE_PREFIX_PATH and the project's
# toolchain file, and with the flags of the installed orvane.pc.  Both run
# under Wine (EMULATOR) with the installed DLL.
#
#   check_windows_install.sh BUILD WORK CONSUMER TOOLCHAIN CC EMULATOR
set -eu
build=$1 work=$2 consumer=$3 toolchain=$4 cc=$5 emulator=$6
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" > "$work/install.log"
for f in bin/Orvane.dll lib/libOrvane.dll.a lib/Orvane.lib lib/Orvane.def include/ORVANE.h \
         lib/pkgconfig/orvane.pc lib/cmake/Orvane/OrvaneConfig.cmake; do
  test -f "$prefix/$f" || { echo "missing $f"; exit 1; }
done

cmake -S "$consumer" -B "$work/cmake-consumer" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_PREFIX_PATH="$prefix" > "$work/configure.log"
cmake --build "$work/cmake-consumer" > "$work/build.log"
cp "$prefix/bin/Orvane.dll" "$work/cmake-consumer/"
(cd "$work/cmake-consumer" && "$emulator" consumer.exe)

libs=$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --static --libs orvane)
case " $libs " in
  *" -lm "* | *" -ldl "*) echo "orvane.pc names Linux libraries: $libs"; exit 1 ;;
esac
mkdir -p "$work/pkgconfig-consumer"
# shellcheck disable=SC2046
"$cc" -std=c99 -Wall -Werror "$consumer/consumer.c" \
      $(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags orvane) $libs \
      -static-libgcc -o "$work/pkgconfig-consumer/consumer.exe"
cp "$prefix/bin/Orvane.dll" "$work/pkgconfig-consumer/"
(cd "$work/pkgconfig-consumer" && "$emulator" consumer.exe)
echo "install: find_package and pkg-config consumers of the Windows DLL built and ran"
