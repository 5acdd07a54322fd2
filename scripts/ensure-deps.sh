#!/usr/bin/env bash
# Installs what the Linux build and tests need when it is missing and we may
# (root with apt-get); otherwise says what is missing.  Further packages
# that a caller found missing come as arguments; with --only, just those.
set -euo pipefail
install() {
  [ $# -eq 0 ] && return 0
  if [ "$(id -u)" = 0 ] && command -v apt-get > /dev/null; then
    echo "installing: $*"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq "$@" > /dev/null
  else
    echo "missing packages: $* (install them, then run again)" >&2
    return 1
  fi
}
if [ "${1:-}" = --only ]; then
  shift
  install "$@"
  exit
fi
need=("$@")
command -v cmake > /dev/null || need+=(cmake)
command -v ninja > /dev/null || need+=(ninja-build)
command -v g++ > /dev/null || need+=(g++)
command -v clang++ > /dev/null || need+=(clang)
command -v pkg-config > /dev/null || need+=(pkg-config)
command -v valgrind > /dev/null || need+=(valgrind)
command -v python3 > /dev/null || need+=(python3)
# The C# host of the declarations in bindings/csharp.
command -v mcs > /dev/null || need+=(mono-mcs)
command -v mono > /dev/null || need+=(mono-runtime)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
# The demo's PNG pictures, which its tests draw.
[ -f /usr/include/cairo/cairo.h ] || need+=(libcairo2-dev)
install ${need[@]+"${need[@]}"}
