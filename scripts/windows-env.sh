# Shared by scripts/test-windows.sh and scripts/windows-screenshot.sh (sourced):
# the Windows tool set, its installation, the two builds (32- and 64-bit
# DLL), and a display and Wine prefix that are always taken down again.

export WINEDEBUG=-all
export WINEDLLOVERRIDES=mscoree,mshtml=

# windows_select 32|64 [BUILD_DIR]: the DLL the functions below build and
# test, its build tree (build-windows, build-windows64) and Wine prefix.
windows_select() {
  if [ "$1" = 64 ]; then
    ORVANE_WINDOWS_BUILD=${2:-$root/build-windows64}
    windows_toolchain=$root/cmake/toolchain-mingw-x86_64.cmake
    export WINEARCH=win64
  else
    ORVANE_WINDOWS_BUILD=${2:-$root/build-windows}
    windows_toolchain=$root/cmake/toolchain-mingw-i686.cmake
    export WINEARCH=win32
  fi
  export WINEPREFIX=$ORVANE_WINDOWS_BUILD/wineprefix
}
windows_select 32 "${ORVANE_WINDOWS_BUILD:-}"

# Prints what is missing, one package name per word: for the builds and
# the tests, or with "build" for the builds alone (the archives).
windows_missing_packages() {
  local need=()
  command -v i686-w64-mingw32-g++ > /dev/null || need+=(g++-mingw-w64-i686)
  command -v i686-w64-mingw32-windres > /dev/null || need+=(binutils-mingw-w64-i686)
  command -v x86_64-w64-mingw32-g++ > /dev/null || need+=(g++-mingw-w64-x86-64)
  command -v x86_64-w64-mingw32-windres > /dev/null || need+=(binutils-mingw-w64-x86-64)
  # Orvane.lib.
  command -v llvm-dlltool > /dev/null || need+=(llvm)
  command -v cmake > /dev/null || need+=(cmake)
  command -v ninja > /dev/null || need+=(ninja-build)
  if [ "${1:-}" = build ]; then
    echo "${need[*]}"
    return
  fi
  command -v wine > /dev/null || need+=(wine)
  [ -x /usr/lib/wine/wine64 ] || command -v wine64 > /dev/null || need+=(wine64)
  # The host linked against Orvane.lib.
  command -v lld-link > /dev/null || need+=(lld)
  command -v clang > /dev/null || need+=(clang)
  if command -v dpkg-query > /dev/null; then
    dpkg-query -W -f='${Status}' wine32:i386 2> /dev/null | grep -q 'ok installed' ||
      need+=(wine32:i386)
  fi
  command -v Xvfb > /dev/null || need+=(xvfb)
  command -v import > /dev/null || need+=(imagemagick)
  echo "${need[*]}"
}

# windows_ensure_tools [build]: installs the missing tools when we may:
# those of the builds and the tests, or with "build" only those the archives
# are built with.  Returns 1 with the reason in $windows_skip_reason when
# they cannot be had.
windows_ensure_tools() {
  local need
  need=$(windows_missing_packages "${1:-}")
  [ -z "$need" ] && return 0
  if [ "$(id -u)" != 0 ] || ! command -v apt-get > /dev/null; then
    windows_skip_reason="missing $need, and not root with apt-get to install them"
    return 1
  fi
  echo "installing: $need"
  local packages=(g++-mingw-w64-i686 binutils-mingw-w64-i686 g++-mingw-w64-x86-64
                  binutils-mingw-w64-x86-64 wine wine32:i386 wine64 llvm lld clang
                  xvfb imagemagick cmake ninja-build)
  # shellcheck disable=SC2206
  [ "${1:-}" = build ] && packages=($need)
  if ! { { [ "${1:-}" = build ] || dpkg --add-architecture i386; } &&
         timeout 900 apt-get update -qq < /dev/null &&
         DEBIAN_FRONTEND=noninteractive timeout 1800 apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
           "${packages[@]}" < /dev/null > /dev/null; }; then
    windows_skip_reason="installing $need with apt-get failed"
    return 1
  fi
  need=$(windows_missing_packages "${1:-}")
  if [ -n "$need" ]; then
    windows_skip_reason="still missing after installation: $need"
    return 1
  fi
}

# windows_configure_and_build [CMAKE_ARGS...]: the test build, or with
# arguments of its own (a build type, options).
windows_configure_and_build() {
  [ $# -gt 0 ] || set -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_BUILD_TESTS=ON
  cmake -S "$root" -B "$ORVANE_WINDOWS_BUILD" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" "$@" > /dev/null &&
    cmake --build "$ORVANE_WINDOWS_BUILD" -j "${jobs:-6}"
}

# windows_archive 32|64 BUILD_DIR: the archive for Windows users from a
# Release build of that DLL in BUILD_DIR; prints the archive's path.
windows_archive() {
  mkdir -p "$(dirname "$2")"
  windows_select "$1" "$2"
  windows_configure_and_build -DCMAKE_BUILD_TYPE=Release -DORVANE_BUILD_TESTS=OFF > "$2.log" ||
    { cat "$2.log" >&2; return 1; }
  rm -f "$ORVANE_WINDOWS_BUILD"/orvane-*.zip
  (cd "$ORVANE_WINDOWS_BUILD" && cpack -G ZIP > cpack.log 2>&1) ||
    { cat "$ORVANE_WINDOWS_BUILD/cpack.log" >&2; return 1; }
  ls "$ORVANE_WINDOWS_BUILD"/orvane-*-windows-*.zip
}

xvfb_pid=
# Starts Xvfb on a free display and exports DISPLAY.
windows_start_display() {
  local fd_file=$ORVANE_WINDOWS_BUILD/xvfb-display
  rm -f "$fd_file"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3> "$fd_file" \
    < /dev/null > /dev/null 2>&1 &
  xvfb_pid=$!
  local i
  for i in $(seq 100); do
    [ -s "$fd_file" ] && break
    kill -0 "$xvfb_pid" 2> /dev/null || break
    sleep 0.1
  done
  if [ ! -s "$fd_file" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=:$(head -n1 "$fd_file")
}

# Takes down every Wine process of our prefix and our Xvfb.
windows_cleanup() {
  if [ -d "$WINEPREFIX" ] && command -v wineserver > /dev/null; then
    timeout 30 wineserver -k < /dev/null > /dev/null 2>&1 || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2> /dev/null || true
    wait "$xvfb_pid" 2> /dev/null || true
    xvfb_pid=
  fi
}
