# cmake -DFUZZER=<analysis_fuzz> -DSEEDS=<seed corpus> -DWORK=<scratch corpus> -DRUNS=<n> -P RunFuzz.cmake
# Copies the seed corpus to WORK (emptied first, so every run starts alike) and fuzzes RUNS inputs with a
# fixed seed. A failing input is written next to WORK as WORK-crash-<hash>.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SEEDS}/ DESTINATION ${WORK})
execute_process(COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -max_len=4096 -artifact_prefix=${WORK}- ${WORK}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "analysis_fuzz failed: ${status}")
endif()
