# Third-party libraries.

find_package(Threads REQUIRED)
find_package(PNG REQUIRED)
find_package(jsoncpp REQUIRED)

if(NOT WIN32)
  find_package(CURL REQUIRED)
  find_package(OpenSSL REQUIRED COMPONENTS Crypto)

  # Optional: the benchmarks are built where both are present.
  find_package(benchmark QUIET)
  find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
endif()

if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()
