# Runs one script twice with the real program, each time on a fresh data folder, and fails unless
# both runs succeed, print byte-identical output (the `state` answers), and match the committed
# expected output. A change of play shows up here even when it repeats exactly. A third run with
# another seed must lay out another field, or the seed would not reach the game.
#   cmake -DPROGRAM=... -DSCRIPT=... -DEXPECTED=... -DWORK=... -P SameRunTwice.cmake
# When play is meant to change, write the new expected output on purpose (and review its diff):
#   scripts/update-expected-walk
# which runs this with -DUPDATE=ON.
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
if(UPDATE)
  file(WRITE ${EXPECTED} "${out1}")
  message(STATUS "wrote ${EXPECTED}")
  return()
endif()
if(NOT EXISTS ${EXPECTED})
  message(FATAL_ERROR "no expected output at ${EXPECTED}; write it with scripts/update-expected-walk")
endif()
file(READ ${EXPECTED} expected)
if(NOT out1 STREQUAL expected)
  file(WRITE ${WORK}/actual.txt "${out1}")
  message(FATAL_ERROR "the walk no longer ends in the expected state.\n"
                      "  expected: ${EXPECTED}\n  actual:   ${WORK}/actual.txt\n"
                      "If play was meant to change, run scripts/update-expected-walk and commit the file.")
endif()
file(REMOVE_RECURSE ${WORK}/data)
execute_process(COMMAND ${PROGRAM} --script ${SCRIPT} --data-dir ${WORK}/data --seed 8
                RESULT_VARIABLE code OUTPUT_VARIABLE other ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the run with seed 8 exited with ${code}:\n${err}")
endif()
string(REGEX MATCH "\"field\":{[^}]*\"packs\":\\[.*\\],\"playerBullets\"" field5 "${out1}")
string(REGEX MATCH "\"field\":{[^}]*\"packs\":\\[.*\\],\"playerBullets\"" field6 "${other}")
if(field5 STREQUAL "")
  message(FATAL_ERROR "the walk's state has no field with packs")
endif()
if(field5 STREQUAL field6)
  message(FATAL_ERROR "seeds 5 and 8 laid out the same field")
endif()
string(LENGTH "${out1}" size)
message(STATUS "both runs printed the same ${size} bytes, as expected")
