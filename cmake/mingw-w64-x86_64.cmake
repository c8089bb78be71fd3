# Cross build for Windows x86-64 with Debian's MinGW-w64 compilers (scripts/setup-windows.sh
# installs them). The executables are linked statically, so they run on a Windows machine with
# nothing installed, and run here under Wine (scripts/wine-run.sh) when CMake or CTest needs to
# run them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The "posix" variants: their threads give C++ std::thread and std::mutex.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No DLL of the compiler's run time (libstdc++, libgcc, winpthread) is needed beside the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The Wine prefix lives in the build folder, so a build leaves nothing in the user's home.
get_filename_component(TREVANTO_WINE_RUN "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh"
                       ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TREVANTO_WINE_RUN};${CMAKE_BINARY_DIR}/wine")
