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

# The target's own files are searched in its sysroot, then in the prefixes
# a consumer names with CMAKE_PREFIX_PATH (an installed Orvane, a GoogleTest
# built for the target).
set(CMAKE_FIND_ROOT_PATH /usr/${ORVANE_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Lets add_test run the test programs under user-mode emulation, with the
# target's loader and C library from the cross toolchain's sysroot.
find_program(ORVANE_QEMU_AARCH64 qemu-aarch64)
if(ORVANE_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANE_QEMU_AARCH64} -L /usr/${ORVANE_CROSS_TRIPLE})
endif()
