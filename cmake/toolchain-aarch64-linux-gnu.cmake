# Cross build for 64-bit ARM Linux (aarch64-linux-gnu) with Debian's cross compiler and the arm64
# multiarch packages (dpkg --add-architecture arm64; libpng-dev:arm64 and the like): the same
# sources, flags and checks as the native build, for the processor of the phones. Test executables
# run under qemu-aarch64 (user-mode emulation), which ctest uses through the emulator below.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64-linux-gnu.cmake
#
# ./vyr cross arm64 does that, builds the library and the suites that need no GL, and runs them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Debian's cross compiler finds the multiarch headers and libraries (/usr/include/aarch64-linux-gnu,
# /usr/lib/aarch64-linux-gnu) by itself; CMake's own searches look in the arm64 library folders
# through CMAKE_LIBRARY_ARCHITECTURE and never in the host's (x86_64-linux-gnu).
list(APPEND CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# The dynamic loader and libraries of libc6:arm64 sit where the executables look for them
# (/lib/ld-linux-aarch64.so.1, /usr/lib/aarch64-linux-gnu), so qemu needs no sysroot.
find_program(VYR_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(VYR_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VYR_QEMU_AARCH64})
endif()
