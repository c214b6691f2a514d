# Networked tests run inside a private virtual LAN built from network
# namespaces (tests/lan/vlan); each test gets its own LAN, removed afterwards.
set(PORTICO_VLAN ${PROJECT_SOURCE_DIR}/tests/lan/vlan)

# The label of the tests that the ThreadSanitizer tree builds and runs: those
# of the Qt-free libraries and the all-devices list.
set(PORTICO_TSAN_LABEL tsan)

# portico_add_lan_test(NAME name COMMAND exe args... [TIMEOUT seconds] [PROCESSORS n] [SERIAL]
#                      [LABELS label...])
function(portico_add_lan_test)
    cmake_parse_arguments(ARG "SERIAL" "NAME;TIMEOUT;PROCESSORS" "COMMAND;LABELS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    # A test that plays thousands of devices keeps several cores busy: ctest
    # counts them, so that the timed tests beside it are not starved.
    if(NOT ARG_PROCESSORS)
        set(ARG_PROCESSORS 1)
    endif()
    set(labels lan ${ARG_LABELS})
    add_test(NAME ${ARG_NAME} COMMAND ${PORTICO_VLAN} run -- ${ARG_COMMAND})
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${labels}" TIMEOUT ${ARG_TIMEOUT}
                         PROCESSORS ${ARG_PROCESSORS}
                         ENVIRONMENT "PORTICO_BIN_DIR=${PROJECT_BINARY_DIR}/bin")
    # A test that times a device's command against its deadline, or counts a
    # receiver's answers within a quiet time, runs alone: in a sanitizer tree,
    # beside dozens of simulated LANs, it would miss what it keeps alone.
    if(ARG_SERIAL)
        set_tests_properties(${ARG_NAME} PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()

# portico_add_gtest(target [LABELS label]) registers every test of a GoogleTest
# binary that needs no network.
function(portico_add_gtest target)
    cmake_parse_arguments(ARG "" "LABELS" "" ${ARGN})
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_LABELS)
        list(APPEND properties LABELS ${ARG_LABELS})
    endif()
    if(CMAKE_CROSSCOMPILING)
        # Listing the tests would run the binary through the emulator at build
        # time, outside the virtual LAN: the binary is one test instead.
        add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
        set_tests_properties(${target} PROPERTIES ${properties})
        return()
    endif()
    include(GoogleTest)
    # Tables of cases name their rows; the names stand in the listing as given.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30 NO_PRETTY_VALUES
                         PROPERTIES ${properties})
endfunction()

# Adds each listed folder that has a CMakeLists.txt; folders of families that
# are not built yet are simply absent.
function(portico_add_present_subdirectories)
    foreach(dir ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()
