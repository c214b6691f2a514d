# Install rules of NexoSdk, all in the install component "nexosdk", so that a
# packager installs the library alone with
#   cmake --install TREE --component nexosdk
# (or from a tree configured with PORTICO_NEXOSDK_ONLY, which builds nothing
# else). It installs, below the prefix:
#   LIBDIR/libNexoSdk.so.MAJOR.MINOR, its soname link libNexoSdk.so.MAJOR and
#     the development link libNexoSdk.so; on Windows BINDIR/NexoSdk.dll and
#     its import library in LIBDIR
#   INCLUDEDIR/nexosdk/NexoSdk.h
#   LIBDIR/cmake/NexoSdk/: the CMake package, target NexoSdk::NexoSdk
#   LIBDIR/pkgconfig/nexosdk.pc
#   DATAROOTDIR/doc/nexosdk/nexosdk.md
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(nexosdk_component nexosdk)
set(nexosdk_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/NexoSdk)
set(nexosdk_generated ${CMAKE_CURRENT_BINARY_DIR}/package)

target_include_directories(NexoSdk INTERFACE
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/nexosdk>)
# The library needs nothing from its own folder once installed.
set_target_properties(NexoSdk PROPERTIES
    PUBLIC_HEADER ${CMAKE_CURRENT_SOURCE_DIR}/include/NexoSdk.h
    INSTALL_RPATH "")

install(TARGETS NexoSdk EXPORT NexoSdkTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${nexosdk_component}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${nexosdk_component}
        NAMELINK_COMPONENT ${nexosdk_component}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${nexosdk_component}
    PUBLIC_HEADER DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/nexosdk
        COMPONENT ${nexosdk_component})
install(EXPORT NexoSdkTargets NAMESPACE NexoSdk:: DESTINATION ${nexosdk_cmake_dir}
    COMPONENT ${nexosdk_component})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/NexoSdkConfig.cmake.in
    ${nexosdk_generated}/NexoSdkConfig.cmake INSTALL_DESTINATION ${nexosdk_cmake_dir})
# A caller built for 1.10 runs with any later 1.x: minor versions only add.
write_basic_package_version_file(${nexosdk_generated}/NexoSdkConfigVersion.cmake
    VERSION ${NEXOSDK_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${nexosdk_generated}/NexoSdkConfig.cmake
              ${nexosdk_generated}/NexoSdkConfigVersion.cmake
    DESTINATION ${nexosdk_cmake_dir} COMPONENT ${nexosdk_component})

# The .pc file finds the prefix from its own place (${pcfiledir}), so that one
# file serves an installed copy, a DESTDIR staging tree and a moved prefix.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
    set(NEXOSDK_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
    set(NEXOSDK_PC_LIBDIR ${CMAKE_INSTALL_FULL_LIBDIR})
    set(NEXOSDK_PC_INCLUDEDIR ${CMAKE_INSTALL_FULL_INCLUDEDIR})
else()
    file(RELATIVE_PATH pc_to_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
    string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
    set(NEXOSDK_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
    set(NEXOSDK_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
    set(NEXOSDK_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/nexosdk.pc.in ${nexosdk_generated}/nexosdk.pc @ONLY)
install(FILES ${nexosdk_generated}/nexosdk.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT ${nexosdk_component})

install(FILES ${PROJECT_SOURCE_DIR}/docs/nexosdk.md
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/nexosdk COMPONENT ${nexosdk_component})
