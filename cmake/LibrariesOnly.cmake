# The Qt-free libraries and their unit tests, and nothing that needs Qt, a
# network simulator or the virtual LAN's POSIX helpers. The Windows
# cross-build (cmake/toolchain-mingw-i686.cmake) is such a tree: there the
# tests run through CMAKE_CROSSCOMPILING_EMULATOR, and GoogleTest is built for
# the target from its sources.
if(CMAKE_CROSSCOMPILING)
    set(PORTICO_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
        "GoogleTest sources, built with the cross compiler")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${PORTICO_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
    find_package(GTest REQUIRED)
endif()
enable_testing()

portico_add_present_subdirectories(platform/net platform/devicekey platform/searchlib
                                   platform/dhnetsdk nexosdk)

include_directories(${PROJECT_SOURCE_DIR}/tests/support)
add_subdirectory(tests/support)
portico_add_present_subdirectories(tests/platform/net tests/platform/devicekey
                                   tests/platform/searchlib tests/platform/dhnetsdk tests/nexosdk)
if(WIN32)
    add_subdirectory(tests/windows)
endif()
