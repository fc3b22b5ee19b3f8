# Runs one script twice with the real program, each time on a fresh data folder, and fails unless
# both runs succeed and print byte-identical output (the `state` answers).
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... -P SameRunTwice.cmake
foreach(run 1 2)
  file(REMOVE_RECURSE ${WORK}/data)
  execute_process(COMMAND ${PROGRAM} --script ${SCRIPT} --data-dir ${WORK}/data --seed 5
                  RESULT_VARIABLE code OUTPUT_VARIABLE out${run} ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${code}:\n${err}")
  endif()
endforeach()
if(NOT out1 MATCHES "\"currentState\":\"INGAME\"")
  message(FATAL_ERROR "the script did not report a stage in play:\n${out1}")
endif()
if(NOT out1 STREQUAL out2)
  file(WRITE ${WORK}/run1.txt "${out1}")
  file(WRITE ${WORK}/run2.txt "${out2}")
  message(FATAL_ERROR "the two runs differ; see ${WORK}/run1.txt and ${WORK}/run2.txt")
endif()
string(LENGTH "${out1}" size)
message(STATUS "both runs printed the same ${size} bytes")
