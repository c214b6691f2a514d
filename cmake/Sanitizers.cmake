if(PORTICO_SANITIZE AND PORTICO_TSAN)
    message(FATAL_ERROR "PORTICO_SANITIZE and PORTICO_TSAN need trees of their own")
endif()

if(PORTICO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer, for the trees that build the Qt-free libraries and their
# tests (the targets whose tests carry the label "tsan").
if(PORTICO_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# A sanitizer's runtime lives in the executable, so shared libraries of such a
# tree are linked with its symbols left undefined.
if(PORTICO_SANITIZE OR PORTICO_TSAN OR PORTICO_FUZZ)
    set(PORTICO_SANITIZED ON)
else()
    set(PORTICO_SANITIZED OFF)
endif()

# The fuzz tree instruments all of its code for coverage and checks; each fuzz
# target links the libFuzzer driver itself (-fsanitize=fuzzer).
if(PORTICO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
