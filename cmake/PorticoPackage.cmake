# The Debian package of the program: the components "portico" and "nexosdk"
# (the library the smart-device page loads) in one package below /usr:
#   cpack -G DEB --config TREE/CPackConfig.cmake
# The NexoSdk-only configuration has a package of its own (NexoSdkPackage.cmake).
set(CPACK_PACKAGE_NAME portico)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Portico)
set(CPACK_PACKAGE_CONTACT "Portico developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Portico: finds the network video cameras on the LAN and configures them")
set(CPACK_COMPONENTS_ALL portico nexosdk)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program's own libraries are found in the package itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_LIBDIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
