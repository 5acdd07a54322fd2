#!/bin/sh
# Checks the Debian packages in <folder> (made by scripts/build-packages.sh),
# installs them with dpkg into a scratch root under <work>, builds the
# consumer in <consumer> against them through find_package(Orvane) and
# pkg-config, runs it, and removes the packages again.  Given a README, its
# first C example is built through pkg-config and run too, and must print
# what its "/* prints: ... */" comment says.
#
#   check_packages.sh <folder> <work> <consumer> [README.md]
#
# As root, dpkg installs them into the scratch root with a database of its
# own (holding the machine's libc6, so that the dependency is met) and
# checks the dependencies itself; the maintainer scripts run outside the
# scratch root, where their ldconfig only refreshes the machine's cache.
# Otherwise the packages are only extracted there (dpkg -x).
set -eu
debs=$1
work=$2
consumer=$3
readme=${4:-}
fail() { echo "packages: $*"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

runtime=$(ls "$debs"/liborvane1_*.deb)
dev=$(ls "$debs"/liborvane-dev_*.deb)
version=$(dpkg-deb -f "$runtime" Version)
upstream=${version%-*}
[ "$(dpkg-deb -f "$dev" Version)" = "$version" ] || fail "the two packages differ in version"
[ "$(dpkg-deb -f "$dev" Depends)" = "liborvane1 (= $version)" ] ||
  fail "liborvane-dev should depend on liborvane1 (= $version): $(dpkg-deb -f "$dev" Depends)"
dpkg-deb -f "$runtime" Depends | grep -q "^libc6 (>= " || fail "liborvane1 should depend on libc6"
[ "$(dpkg-deb -I "$runtime" triggers)" = "activate-noawait ldconfig" ] ||
  fail "liborvane1 should activate the ldconfig trigger"

# Every file and link of each package, and nothing else.
ma=$(dpkg-deb -c "$runtime" | sed -n 's|.* \./usr/lib/\([^/]*\)/liborvane\.so\.1 -> .*|\1|p')
[ -n "$ma" ] || fail "liborvane1 has no usr/lib/<multiarch>/liborvane.so.1 link"
lib=usr/lib/$ma
listing() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
            sed 's|^\./||' | sort; }
listing "$runtime" > "$work/liborvane1.files"
listing "$dev" > "$work/liborvane-dev.files"
cat > "$work/liborvane1.expected" <<LIST
$lib/liborvane.so.$upstream
$lib/liborvane.so.1 -> liborvane.so.$upstream
usr/share/doc/liborvane1/copyright
LIST
cat > "$work/liborvane-dev.expected" <<LIST
$lib/cmake/Orvane/OrvaneConfig.cmake
$lib/cmake/Orvane/OrvaneConfigVersion.cmake
$lib/cmake/Orvane/OrvaneTargets-release.cmake
$lib/cmake/Orvane/OrvaneTargets.cmake
$lib/liborvane.a
$lib/liborvane.so -> liborvane.so.1
$lib/pkgconfig/orvane.pc
usr/include/ORVANE.h
usr/share/doc/liborvane-dev/copyright
LIST
for p in liborvane1 liborvane-dev; do
  sort "$work/$p.expected" | diff -u - "$work/$p.files" || fail "$p holds other files than it should"
done

root=$work/root
if [ "$(id -u)" = 0 ]; then
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  libc=libc6:$(dpkg --print-architecture)
  dpkg-query --status "$libc" > "$root/var/lib/dpkg/status"
  : > "$root/var/lib/dpkg/info/$libc.list"
  run_dpkg() { dpkg --root="$root" --force-script-chrootless --log=/dev/null "$@" >> "$work/dpkg.log" 2>&1; }
  run_dpkg -i "$runtime" "$dev" || { cat "$work/dpkg.log"; fail "dpkg could not install them"; }
  for p in liborvane1 liborvane-dev; do
    [ "$(dpkg-query --root="$root" -W -f='${Status} ${Version}' $p)" = "install ok installed $version" ] ||
      fail "$p is not installed in the scratch root"
  done
  ! run_dpkg --remove liborvane1 || fail "dpkg removed liborvane1 while liborvane-dev needs it"
else
  dpkg -x "$runtime" "$root"
  dpkg -x "$dev" "$root"
  echo "packages: not root, so extracted with dpkg -x instead of installed"
fi
for f in liborvane1 liborvane-dev; do
  grep -qx "License: BSD-3-Clause" "$root/usr/share/doc/$f/copyright" || fail "$f's copyright names no licence"
done

# The consumers find the packages' files only, in the scratch root.
cmake -S "$consumer" -B "$work/cmake-consumer" -G Ninja \
      -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF \
      > "$work/configure.log" || { cat "$work/configure.log"; fail "find_package(Orvane) failed"; }
grep -q "Orvane_DIR:PATH=$root/$lib/cmake/Orvane$" "$work/cmake-consumer/CMakeCache.txt" ||
  fail "find_package(Orvane) found another package than the scratch root's"
cmake --build "$work/cmake-consumer" > "$work/build.log" || { cat "$work/build.log"; fail "the CMake consumer did not build"; }
PKG_CONFIG_PATH=$root/$lib/pkgconfig
PKG_CONFIG_LIBDIR=$PKG_CONFIG_PATH
export PKG_CONFIG_PATH PKG_CONFIG_LIBDIR
cc -std=c99 -Wall -Werror "$consumer/consumer.c" $(pkg-config --cflags --libs orvane) \
   -o "$work/pkgconfig-consumer"
for host in "$work/cmake-consumer/consumer" "$work/pkgconfig-consumer"; do
  LD_LIBRARY_PATH=$root/$lib ldd "$host" | grep -q "liborvane.so.1 => $root/$lib/liborvane.so.1 " ||
    fail "$host does not load the packaged library"
  LD_LIBRARY_PATH=$root/$lib "$host"
done
"$work/cmake-consumer/consumer_static"
if [ -n "$readme" ]; then
  awk '/^```c$/ { on = 1; next } on && /^```$/ { exit } on' "$readme" > "$work/readme-example.c"
  cc -std=c99 -Wall -Werror "$work/readme-example.c" $(pkg-config --cflags --libs orvane) \
     -o "$work/readme-example"
  expected=$(sed -n 's|.*/\* prints: \(.*\) \*/.*|\1|p' "$work/readme-example.c")
  out=$(LD_LIBRARY_PATH=$root/$lib "$work/readme-example")
  [ -n "$expected" ] && [ "$out" = "$expected" ] ||
    fail "the README's example printed \"$out\" where it says \"$expected\""
fi

how="extracted into a scratch root"
if [ "$(id -u)" = 0 ]; then
  run_dpkg --purge liborvane-dev liborvane1 || { cat "$work/dpkg.log"; fail "dpkg could not remove them"; }
  left=$(find "$root" -path "$root/var/lib/dpkg" -prune -o ! -type d -print)
  [ -z "$left" ] || fail "files left after removing the packages: $left"
  how="installed into a scratch root and removed again"
fi
echo "packages: liborvane1 and liborvane-dev $version checked and $how; find_package and pkg-config consumers built against them ran"
