#!/usr/bin/env bash
# The AArch64 suite: the plain suite cross-built for 64-bit ARM Linux
# (cmake/toolchain-aarch64-linux-gnu.cmake) and run under qemu-aarch64
# user-mode emulation on this machine, every path case on every AArch64
# path (plain, portable, neon) among it; every routine's digest compared
# with the x86-64 build's, the pow, sin and cos ones included (both builds
# call glibc's); and the Debian packages cross-built for arm64, checked and
# used by hosts built against them.  Installs the tools when missing and it
# may (root with apt-get); otherwise reports the suite as skipped and exits
# 0.  Exits non-zero when a test fails.
#
#   scripts/test-aarch64.sh [x86-64 build folder, for its digests; default build]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
native=${1:-$root/build}
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
triple=aarch64-linux-gnu
toolchain=$root/cmake/toolchain-$triple.cmake
# The target's loader and libraries are Debian's arm64 ones (multiarch; see
# the toolchain file).
emulator=qemu-aarch64
build=$root/build-aarch64
echo "== AArch64 build under qemu-aarch64 =="

# Prints what is missing, one package name per word.  The programs run on
# Debian's arm64 C and C++ libraries (multiarch), from which dpkg-shlibdeps
# also reads the arm64 packages' dependencies.
missing_packages() {
  local need=()
  command -v $triple-g++ > /dev/null || need+=(g++-$triple)
  command -v qemu-aarch64 > /dev/null || need+=(qemu-user)
  [ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
  command -v dpkg-shlibdeps > /dev/null || need+=(dpkg-dev)
  command -v file > /dev/null || need+=(file)
  local lib
  for lib in libc6:arm64 libstdc++6:arm64; do
    dpkg-query -W -f='${Status}' $lib 2> /dev/null | grep -q 'ok installed' || need+=($lib)
  done
  echo "${need[*]}"
}
skip() {
  echo "SKIPPED: the AArch64 suite did not run: $1"
  exit 0
}
need=$(missing_packages)
if [ -n "$need" ]; then
  if [ "$(id -u)" != 0 ] || ! command -v apt-get > /dev/null; then
    skip "missing $need, and not root with apt-get to install them"
  fi
  echo "installing: $need"
  { dpkg --add-architecture arm64 &&
    timeout 900 apt-get -o DPkg::Lock::Timeout=600 update -qq < /dev/null &&
    DEBIAN_FRONTEND=noninteractive timeout 1800 apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
      $need < /dev/null > /dev/null; } || skip "installing $need with apt-get failed"
  need=$(missing_packages)
  [ -z "$need" ] || skip "still missing after installation: $need"
fi
stage_start=$SECONDS

# GoogleTest for the target, from Debian's sources of it.
gtest=$root/build-aarch64-gtest
if [ ! -f "$gtest/prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$gtest/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest/prefix" > /dev/null
  cmake --build "$gtest/build" -j "$jobs" > "$gtest/build.log" || { cat "$gtest/build.log"; exit 1; }
  cmake --install "$gtest/build" > /dev/null
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$gtest/prefix" -DORVANE_WARNINGS_AS_ERRORS=ON > /dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 \
      --output-junit "$build/ctest.xml" < /dev/null
# Which kernel paths the path cases ran on under the emulator, and which
# they skipped (the x86 sets, which this build has no kernels for).
sed -n 's/.*<testcase name="All\/PathCases[^"]*_\([a-z0-9]*\)[" ].* status="\([a-z]*\)".*/\2 \1/p' \
    "$build/ctest.xml" | sort -u |
  awk '$1 == "run" { ran = ran " " $2 } $1 == "notrun" { skipped = skipped " " $2 }
       END { print "kernel paths run:" ran "; skipped:" skipped }'

# Every digest line equal to the x86-64 build's, also those of the
# routines that call the C library's pow, sin and cos.
if [ -x "$native/tests/orvane_digest" ]; then
  "$native/tests/orvane_digest" > "$build/digests-x86-64.txt"
  (cd "$build/tests" && $emulator ./orvane_digest) > "$build/digests-aarch64.txt"
  diff -u "$build/digests-x86-64.txt" "$build/digests-aarch64.txt" ||
    { echo "FAIL: the AArch64 build's digests differ from the x86-64 build's"; exit 1; }
  echo "digests: all $(wc -l < "$build/digests-aarch64.txt") lines equal to the x86-64 build's"
else
  echo "digests: no x86-64 build in $native to compare all of them with (only digests.txt's)"
fi

echo "== arm64 Debian packages =="
"$root/scripts/build-packages.sh" "$root/build-packages-arm64" "$toolchain"
ORVANE_PACKAGE_TOOLCHAIN=$toolchain ORVANE_PACKAGE_EMULATOR=$emulator \
  "$root/tests/packaging/check_packages.sh" "$root/build-packages-arm64" \
  "$root/build-packages-arm64/check" "$root/tests/install/consumer" "$root/README.md"
echo "AArch64 stage: $((SECONDS - stage_start)) s"
