# A Debian package of NexoSdk alone (library, header, CMake package, .pc file
# and documentation), for trees configured with PORTICO_NEXOSDK_ONLY:
#   cpack -G DEB --config TREE/CPackConfig.cmake
# The package is named after the soname, as Debian names its library packages.
include(${PROJECT_SOURCE_DIR}/cmake/NexoSdkVersion.cmake)
nexosdk_read_version(${PROJECT_SOURCE_DIR}/nexosdk/src/NexoSdk.cpp)

set(CPACK_PACKAGE_NAME libnexosdk${NEXOSDK_VERSION_MAJOR})
set(CPACK_PACKAGE_VERSION ${NEXOSDK_VERSION}.0)
set(CPACK_PACKAGE_VENDOR Portico)
set(CPACK_PACKAGE_CONTACT "Portico developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "NexoSdk: finds smart devices (network cameras) on the local network")
set(CPACK_COMPONENTS_ALL nexosdk)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
include(CPack)
