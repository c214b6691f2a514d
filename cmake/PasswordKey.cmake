# The 8-byte table that MPEG4 devices apply to request passwords. It is a
# setting of the build, shared by the program and camsim, given as 16 hex
# digits: -DPORTICO_MPEG4_PASSWORD_KEY=3A7C51E29B0D46F8
set(PORTICO_MPEG4_PASSWORD_KEY "3A7C51E29B0D46F8" CACHE STRING
    "MPEG4 password scrambling table: 8 bytes as 16 hex digits")
if(NOT PORTICO_MPEG4_PASSWORD_KEY MATCHES "^[0-9A-Fa-f]+$")
    message(FATAL_ERROR "PORTICO_MPEG4_PASSWORD_KEY must be 16 hex digits")
endif()
string(LENGTH "${PORTICO_MPEG4_PASSWORD_KEY}" keyLength)
if(NOT keyLength EQUAL 16)
    message(FATAL_ERROR "PORTICO_MPEG4_PASSWORD_KEY must be 16 hex digits")
endif()

set(bytes "")
foreach(offset RANGE 0 14 2)
    string(SUBSTRING "${PORTICO_MPEG4_PASSWORD_KEY}" ${offset} 2 byte)
    list(APPEND bytes "0x${byte}")
endforeach()
list(JOIN bytes ", " PORTICO_MPEG4_PASSWORD_KEY_BYTES)
