# Cross-compiling with MinGW-w64. The including file sets the processor and the name of the preset.

set(CMAKE_SYSTEM_NAME Windows)
set(triple ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)

# Only the "posix" flavour of the compilers has std::thread and std::mutex.
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

# scripts/windows puts libpng, jsoncpp and GoogleTest into the first of these.
get_filename_component(libraries ${CMAKE_CURRENT_LIST_DIR}/../../build/mingw/${mingw_preset} ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH ${libraries} /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian ships zlib as a DLL too, which a client's machine would not have.
set(ZLIB_LIBRARY /usr/${triple}/lib/libz.a CACHE FILEPATH "The static zlib")
