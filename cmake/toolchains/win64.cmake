set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
set(mingw_preset win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
