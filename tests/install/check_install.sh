#!/bin/sh
# Installs the built tree into a scratch prefix, then builds and runs a small
# consumer against it twice: through find_package(Orvane) and through
# pkg-config.
set -eu
build=$1
work=$2
consumer=$3
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" > "$work/install.log"
for f in include/ORVANE.h; do test -f "$prefix/$f" || { echo "missing $f"; exit 1; }; done
ls "$prefix"/lib*/liborvane.so.* "$prefix"/lib*/liborvane.a > /dev/null
ls "$prefix"/lib*/pkgconfig/orvane.pc "$prefix"/lib*/cmake/Orvane/OrvaneConfig.cmake > /dev/null

cmake -S "$consumer" -B "$work/cmake-consumer" -G Ninja \
      -DCMAKE_PREFIX_PATH="$prefix" > "$work/configure.log"
cmake --build "$work/cmake-consumer" > "$work/build.log"
"$work/cmake-consumer/consumer"
"$work/cmake-consumer/consumer_static"

pcdir=$(dirname "$(ls "$prefix"/lib*/pkgconfig/orvane.pc)")
libdir=$(dirname "$pcdir")
PKG_CONFIG_PATH=$pcdir
export PKG_CONFIG_PATH
cc -std=c99 -Wall -Werror "$consumer/consumer.c" $(pkg-config --cflags --libs orvane) \
   -o "$work/pkgconfig-consumer"
LD_LIBRARY_PATH=$libdir "$work/pkgconfig-consumer"
echo "install: find_package and pkg-config consumers built and ran"
