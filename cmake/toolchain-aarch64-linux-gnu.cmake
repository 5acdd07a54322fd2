# Cross build for 64-bit ARM Linux with Debian's cross compiler (packages
# g++-aarch64-linux-gnu and, to run the tests, qemu-user):
#   cmake -S . -B build-aarch64 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64-linux-gnu.cmake
# A native build on an aarch64 machine needs no toolchain file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ORVANE_CROSS_TRIPLE aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${ORVANE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ORVANE_CROSS_TRIPLE}-g++)
# Debian's multiarch name, so that an install into /usr puts the libraries
# in /usr/lib/aarch64-linux-gnu as on an arm64 system.
set(CMAKE_LIBRARY_ARCHITECTURE ${ORVANE_CROSS_TRIPLE})

# The target's own files are searched in its sysroot, then in the prefixes
# a consumer names with CMAKE_PREFIX_PATH (an installed Orvane, a GoogleTest
# built for the target).
set(CMAKE_FIND_ROOT_PATH /usr/${ORVANE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Lets add_test run the test programs under user-mode emulation.  The
# target's loader and libraries are Debian's arm64 packages where they are
# installed (multiarch: libc6:arm64 and, for C++ programs, libstdc++6:arm64),
# which the loader finds as on an arm64 system; otherwise the cross
# toolchain's copies (-L).  Never both: the toolchain's loader with the
# multiarch C library (which ld.so.cache then lists) hangs threads.
find_program(ORVANE_QEMU_AARCH64 qemu-aarch64)
if(ORVANE_QEMU_AARCH64 AND EXISTS /lib/ld-linux-aarch64.so.1)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANE_QEMU_AARCH64})
elseif(ORVANE_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANE_QEMU_AARCH64} -L /usr/${ORVANE_CROSS_TRIPLE})
endif()
