#!/bin/sh
# Checks the Debian packages in <folder> (made by scripts/build-packages.sh),
# installs them with dpkg into a scratch root under <work>, builds the
# consumer in <consumer> against them through find_package(Orvane) and
# pkg-config, runs it, imports the Python package from there, and removes
# the packages again.  Given a README, its first C example is built through
# pkg-config and run too, and must print what its "/* prints: ... */"
# comment says.
#
#   check_packages.sh <folder> <work> <consumer> [README.md]
#
# As root, dpkg installs them into the scratch root with a database of its
# own (holding the machine's libc6, python3 and python3-numpy, so that the
# dependencies are met) and checks the dependencies itself; the maintainer
# scripts run outside the scratch root, where their ldconfig only refreshes
# the machine's cache and py3compile is the machine's.
# Otherwise the packages are only extracted there (dpkg -x).
#
# Packages cross-built for another architecture (ORVANE_PACKAGE_TOOLCHAIN:
# the CMake toolchain file of that architecture; ORVANE_PACKAGE_EMULATOR:
# the command that runs its programs, qemu-aarch64 for arm64) are extracted
# too, their consumers built with that toolchain and run under the
# emulator; such a build has no Python package (its extension would need
# the architecture's Python).
set -eu
debs=$1
work=$2
consumer=$3
readme=${4:-}
toolchain=${ORVANE_PACKAGE_TOOLCHAIN:-}
emulator=${ORVANE_PACKAGE_EMULATOR:-}
fail() { echo "packages: $*"; exit 1; }
tree=$(cd "$(dirname "$0")/../.." && pwd)
# The Python package is imported with Debian's interpreter and numpy, the
# packages python3-orvane depends on.
py=/usr/bin/python3
[ "$(dpkg-query -W -f='${db:Status-Status} ' python3 python3-numpy 2> /dev/null)" = "installed installed " ] ||
  "$tree/scripts/ensure-deps.sh" python3 python3-numpy
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

if [ -n "$toolchain" ]; then
  toolchain=$(cd "$(dirname "$toolchain")" && pwd)/$(basename "$toolchain")
fi
runtime=$(ls "$debs"/liborvane1_*.deb)
dev=$(ls "$debs"/liborvane-dev_*.deb)
# A cross build has no Python package (scripts/build-packages.sh).
python=
[ -n "$toolchain" ] || python=$(ls "$debs"/python3-orvane_*.deb)
version=$(dpkg-deb -f "$runtime" Version)
upstream=${version%-*}
for deb in "$dev" ${python:+"$python"}; do
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb differs from liborvane1 in version"
done
[ "$(dpkg-deb -f "$dev" Depends)" = "liborvane1 (= $version)" ] ||
  fail "liborvane-dev should depend on liborvane1 (= $version): $(dpkg-deb -f "$dev" Depends)"
if [ -n "$python" ]; then
  # The extension holds the routines itself, and is built for Debian's
  # python3 3.X and numpy 1's ABI.
  pyver=$("$py" -c 'import sys; print("%d.%d %d.%d" % (sys.version_info[:2] + (sys.version_info[0], sys.version_info[1] + 1)))')
  npver=$("$py" -c 'import numpy; print(".".join(numpy.__version__.split(".")[:2]))')
  want_depends="python3 (>= ${pyver% *}), python3 (<< ${pyver#* }), python3-numpy (>= 1:$npver), python3-numpy-abi9, libc6 (>= "
  case $(dpkg-deb -f "$python" Depends) in
    "$want_depends"*) ;;
    *) fail "python3-orvane should depend on ${want_depends}...): $(dpkg-deb -f "$python" Depends)" ;;
  esac
fi
dpkg-deb -f "$runtime" Depends | grep -q "^libc6 (>= " || fail "liborvane1 should depend on libc6"
arch=$(dpkg-deb -f "$runtime" Architecture)
[ -n "$toolchain" ] || [ "$arch" = "$(dpkg --print-architecture)" ] ||
  fail "liborvane1 is for $arch, not for this machine's $(dpkg --print-architecture)"
[ "$(dpkg-deb -f "$dev" Architecture)" = "$arch" ] || fail "liborvane-dev is not for $arch as liborvane1 is"
[ -z "$python" ] || [ "$(dpkg-deb -f "$python" Architecture)" = "$arch" ] ||
  fail "python3-orvane is not for $arch as liborvane1 is"
[ "$(dpkg-deb -I "$runtime" triggers)" = "activate-noawait ldconfig" ] ||
  fail "liborvane1 should activate the ldconfig trigger"

# Every file and link of each package, and nothing else.
ma=$(dpkg-deb -c "$runtime" | sed -n 's|.* \./usr/lib/\([^/]*\)/liborvane\.so\.1 -> .*|\1|p')
[ "$ma" = "$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2> /dev/null)" ] ||
  fail "liborvane1 has no usr/lib/<multiarch of $arch>/liborvane.so.1 link"
lib=usr/lib/$ma
listing() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
            sed 's|^\./||' | sort; }
listing "$runtime" > "$work/liborvane1.files"
listing "$dev" > "$work/liborvane-dev.files"
[ -z "$python" ] || listing "$python" > "$work/python3-orvane.files"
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
site=usr/lib/python3/dist-packages
[ -z "$python" ] || {
  for f in "$tree"/python/orvane/*.py; do echo "$site/orvane/${f##*/}"; done
  echo "$site/orvane/py.typed"
  echo "$site/orvane/_orvane$("$py" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')"
  echo "$site/orvane-$upstream.dist-info/METADATA"
  echo "$site/orvane-$upstream.dist-info/top_level.txt"
  echo usr/share/doc/python3-orvane/copyright
} > "$work/python3-orvane.expected"
packages="liborvane1 liborvane-dev${python:+ python3-orvane}"
for p in $packages; do
  sort "$work/$p.expected" | diff -u - "$work/$p.files" || fail "$p holds other files than it should"
done

root=$work/root
if [ "$(id -u)" = 0 ] && [ -z "$toolchain" ]; then
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  libc=libc6:$(dpkg --print-architecture)
  dpkg-query --status "$libc" python3 python3-numpy > "$root/var/lib/dpkg/status"
  for p in $(dpkg-query -W -f='${binary:Package}\n' "$libc" python3 python3-numpy); do
    : > "$root/var/lib/dpkg/info/$p.list"
  done
  run_dpkg() { dpkg --root="$root" --force-script-chrootless --log=/dev/null "$@" >> "$work/dpkg.log" 2>&1; }
  run_dpkg -i "$runtime" "$dev" "$python" || { cat "$work/dpkg.log"; fail "dpkg could not install them"; }
  for p in $packages; do
    [ "$(dpkg-query --root="$root" -W -f='${Status} ${Version}' $p)" = "install ok installed $version" ] ||
      fail "$p is not installed in the scratch root"
  done
  ! run_dpkg --remove liborvane1 || fail "dpkg removed liborvane1 while liborvane-dev needs it"
  # Configuring byte-compiled the modules for the machine's interpreter.
  for f in "$tree"/python/orvane/*.py; do
    m=${f##*/}
    ls "$root/$site/orvane/__pycache__/${m%.py}".cpython-*.pyc > /dev/null 2>&1 ||
      fail "python3-orvane's $m was not byte-compiled when configured"
  done
else
  dpkg -x "$runtime" "$root"
  dpkg -x "$dev" "$root"
  [ -z "$python" ] || dpkg -x "$python" "$root"
  [ -n "$toolchain" ] || echo "packages: not root, so extracted with dpkg -x instead of installed"
fi
for f in $packages; do
  grep -qx "License: BSD-3-Clause" "$root/usr/share/doc/$f/copyright" || fail "$f's copyright names no licence"
done

# The consumers find the packages' files only, in the scratch root.
cmake -S "$consumer" -B "$work/cmake-consumer" -G Ninja ${toolchain:+-DCMAKE_TOOLCHAIN_FILE="$toolchain"} \
      -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF \
      > "$work/configure.log" || { cat "$work/configure.log"; fail "find_package(Orvane) failed"; }
grep -q "Orvane_DIR:PATH=$root/$lib/cmake/Orvane$" "$work/cmake-consumer/CMakeCache.txt" ||
  fail "find_package(Orvane) found another package than the scratch root's"
cmake --build "$work/cmake-consumer" > "$work/build.log" || { cat "$work/build.log"; fail "the CMake consumer did not build"; }
PKG_CONFIG_PATH=$root/$lib/pkgconfig
PKG_CONFIG_LIBDIR=$PKG_CONFIG_PATH
export PKG_CONFIG_PATH PKG_CONFIG_LIBDIR
# The consumer's C compiler (the toolchain's, for another architecture).
cc=$(sed -n 's/^set(CMAKE_C_COMPILER "\(.*\)")$/\1/p' "$work"/cmake-consumer/CMakeFiles/*/CMakeCCompiler.cmake)
"$cc" -std=c99 -Wall -Werror "$consumer/consumer.c" $(pkg-config --cflags --libs orvane) \
   -o "$work/pkgconfig-consumer"
# What ldd lists, from the host's own loader: under qemu, the variable is
# set for the emulated program only, not for the emulator's own loader.
trace=LD_TRACE_LOADED_OBJECTS=1
[ -z "$emulator" ] || trace=QEMU_SET_ENV=$trace
for host in "$work/cmake-consumer/consumer" "$work/pkgconfig-consumer"; do
  env "$trace" LD_LIBRARY_PATH="$root/$lib" $emulator "$host" |
    grep -q "liborvane.so.1 => $root/$lib/liborvane.so.1 " ||
    fail "$host does not load the packaged library"
  LD_LIBRARY_PATH=$root/$lib $emulator "$host"
done
$emulator "$work/cmake-consumer/consumer_static"
if [ -n "$readme" ]; then
  awk '/^```c$/ { on = 1; next } on && /^```$/ { exit } on' "$readme" > "$work/readme-example.c"
  "$cc" -std=c99 -Wall -Werror "$work/readme-example.c" $(pkg-config --cflags --libs orvane) \
     -o "$work/readme-example"
  expected=$(sed -n 's|.*/\* prints: \(.*\) \*/.*|\1|p' "$work/readme-example.c")
  out=$(LD_LIBRARY_PATH=$root/$lib $emulator "$work/readme-example")
  [ -n "$expected" ] && [ "$out" = "$expected" ] ||
    fail "the README's example printed \"$out\" where it says \"$expected\""
fi

if [ -n "$toolchain" ]; then
  echo "packages: liborvane1 and liborvane-dev $version for $arch checked and extracted into a scratch root; find_package and pkg-config consumers and the README's example built against them with $(basename "$toolchain") ran under $emulator"
  exit 0
fi

# The Python package from the scratch root, its extension holding the
# routines (no liborvane is loaded); its version and metadata are the
# package's, the refusal is an exception with the library's text, and
# nothing reaches standard error (nor standard output).
(cd "$work" && env -u ORVANE_LIBRARY PYTHONPATH="$root/$site" LD_LIBRARY_PATH="$root/$lib" \
   "$py" -s - "$root/$site/orvane/__init__.py" "$upstream" \
   > "$work/python.log" 2>&1 <<'PYEOF'
import os
import sys

import numpy as np

import orvane


def check(ok, what):
    if not ok:
        sys.exit(f"python3-orvane: {what}")


module, version = sys.argv[1:]
check(orvane.__file__ == module, f"imported {orvane.__file__}, not {module}")
check(orvane._orvane.__file__.startswith(os.path.dirname(module)), orvane._orvane.__file__)
with open("/proc/self/maps") as maps:
    mapped = {line.split()[-1] for line in maps if "orvane" in line}
check(mapped == {os.path.realpath(orvane._orvane.__file__)}, f"mapped {sorted(mapped)}")
import importlib.metadata
check(orvane.__version__ == version == importlib.metadata.version("orvane"),
      f"version {orvane.__version__}, metadata {importlib.metadata.version('orvane')}")
t = np.array([0.0, 1.0, 2.0, 3.0, 4.0])
p = orvane.polyfit(t, 3.0 * t * t + 2.0 * t + 1.0, 2)
check(np.allclose(p, [3.0, 2.0, 1.0], rtol=1e-12, atol=0.0), f"fitted {p!r}")
try:
    orvane.polyfit([0.0, 1.0], [1.0, 2.0], 2)
except orvane.DegreeError as e:
    text = "Polynomial degree too large with this number of data !"
    check(str(e) == text, f"the refusal said {str(e)!r}")
else:
    check(False, "a degree-2 fit of two points was not refused")
PYEOF
) || { cat "$work/python.log"; fail "the Python package does not work from the scratch root"; }
[ ! -s "$work/python.log" ] || { cat "$work/python.log"; fail "the Python package wrote to standard error or output"; }

how="extracted into a scratch root"
if [ "$(id -u)" = 0 ]; then
  run_dpkg --purge python3-orvane liborvane-dev liborvane1 || { cat "$work/dpkg.log"; fail "dpkg could not remove them"; }
  left=$(find "$root" -path "$root/var/lib/dpkg" -prune -o ! -type d -print)
  [ -z "$left" ] || fail "files left after removing the packages: $left"
  how="installed into a scratch root and removed again"
fi
echo "packages: liborvane1, liborvane-dev and python3-orvane $version checked and $how; find_package and pkg-config consumers built against them ran, the Python package fitted and refused from there"
