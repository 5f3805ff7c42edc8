# Compiler settings shared by every target.

set(VENDREL_SANITIZE "" CACHE STRING "Sanitizers to build with, as given to -fsanitize=")
option(VENDREL_FUZZ "Build the fuzz targets as libFuzzer programs, and every library with its coverage (clang only)")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  # Relative paths let several checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Woverloaded-virtual -Wno-missing-field-initializers -Werror)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32)
  # A single "unique" symbol would pin the library in memory for good.
  add_compile_options(-fno-gnu-unique)
endif()

# -O3 only makes this code larger and slower to build.
string(REPLACE -O3 -O2 CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # When optimising, this compiler sees overlapping copies inside std::string that are not there (GCC bug 105329).
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-restrict>)
endif()

if(VENDREL_SANITIZE)
  add_compile_options(-fsanitize=${VENDREL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${VENDREL_SANITIZE})

  # Instrumented objects are large, and the default linker is slow on them.
  find_program(MOLD mold)
  if(MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

if(VENDREL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(WIN32)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
endif()

if(MINGW)
  # Nothing but the system's own DLLs may be needed at run time.
  add_link_options(-static)
  # Templates make more sections than an ordinary object file can count.
  add_compile_options(-Wa,-mbig-obj)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # The x87 unit computes in 80 bits and would round amounts differently from every other build. Callers built with
    # other compilers align the stack to four bytes only.
    add_compile_options(-msse2 -mfpmath=sse -mstackrealign)
  endif()
endif()
