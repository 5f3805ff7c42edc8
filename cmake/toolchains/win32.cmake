set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
set(mingw_preset win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
