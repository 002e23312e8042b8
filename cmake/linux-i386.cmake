# Build for 32-bit x86 Linux with the multilib compiler and Debian's i386 libraries, so that the
# code runs with 32-bit pointers, longs and structure layouts:
#   cmake -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/linux-i386.cmake -DZOR_DISPLAY_DEFAULT=headless
# (Debian has no SDL2 for i386 here, so the SDL display cannot be the default.)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# SSE2 arithmetic, as 32-bit Windows compilers emit by default; x87's wider intermediates would
# round some coordinates and colours differently from the 64-bit build.
set(zor_i386_flags "-m32 -msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "${zor_i386_flags}")
set(CMAKE_CXX_FLAGS_INIT "${zor_i386_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# Programs run natively where the kernel runs 32-bit code (the i386 dynamic loader is such a
# program), otherwise under qemu-i386.
execute_process(COMMAND /lib/ld-linux.so.2 --version RESULT_VARIABLE zor_i386_native
                OUTPUT_QUIET ERROR_QUIET)
if(NOT zor_i386_native EQUAL 0)
    find_program(ZOR_QEMU_I386 qemu-i386 REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZOR_QEMU_I386})
endif()
