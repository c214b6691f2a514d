# Runs one fuzz target for a while on a fresh corpus seeded from SEEDS.
#   cmake -DFUZZER=exe -DSEEDS=dir -DWORK=dir -DSECONDS=n -P RunFuzzer.cmake
if(NOT EXISTS "${FUZZER}")
    message(FATAL_ERROR "fuzz target not built: ${FUZZER} (build the PORTICO_FUZZ tree first)")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")
file(GLOB seeds "${SEEDS}/*")
file(COPY ${seeds} DESTINATION "${WORK}/corpus")
execute_process(
    COMMAND "${FUZZER}" -max_total_time=${SECONDS} -rss_limit_mb=2048
            -artifact_prefix=${WORK}/artifacts/ "${WORK}/corpus"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} failed (${result}); inputs are in ${WORK}/artifacts")
endif()
