# Cross build for 64-bit Windows with MinGW-w64, posix threads:
#   cmake -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(ZOR_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
# Programs run under Wine (tests discovered and run by CTest).
find_program(ZOR_WINE NAMES wine wine64)
if(ZOR_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZOR_WINE})
endif()
