# Cross build for 32-bit Windows with MinGW-w64, posix threads:
#   cmake -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ZOR_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
# No emulator: the 32-bit programs are built and linked only (64-bit Wine runs no 32-bit code
# without a WoW64 set-up).
