# nexosdk_read_version(SOURCE) sets NEXOSDK_VERSION_MAJOR, NEXOSDK_VERSION_MINOR
# and NEXOSDK_VERSION (major.minor) in the caller's scope from kLibraryVersion,
# the value NexoVersion() returns: the major version in its upper 16 bits, the
# minor version in its lower 16 bits (0x1000A is 1.10). Reading it from the
# source keeps the file name and soname from drifting away from NexoVersion().
function(nexosdk_read_version source)
    file(STRINGS ${source} line REGEX "kLibraryVersion = 0x[0-9A-Fa-f]+")
    if(NOT line MATCHES "kLibraryVersion = (0x[0-9A-Fa-f]+)")
        message(FATAL_ERROR "no kLibraryVersion in ${source}")
    endif()
    set(packed ${CMAKE_MATCH_1})
    math(EXPR major "(${packed} >> 16) & 0xFFFF")
    math(EXPR minor "${packed} & 0xFFFF")
    set(NEXOSDK_VERSION_MAJOR ${major} PARENT_SCOPE)
    set(NEXOSDK_VERSION_MINOR ${minor} PARENT_SCOPE)
    set(NEXOSDK_VERSION ${major}.${minor} PARENT_SCOPE)
endfunction()
