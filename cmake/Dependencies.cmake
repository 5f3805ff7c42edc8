# Third-party libraries.

find_package(Threads REQUIRED)
find_package(PNG REQUIRED)
find_package(jsoncpp REQUIRED)

# Optional: the benchmarks are built where it is present, and on Linux RapidJSON too.
find_package(benchmark QUIET)

if(NOT WIN32)
  find_package(CURL REQUIRED)
  find_package(OpenSSL REQUIRED COMPONENTS Crypto)
  find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
endif()

if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()
