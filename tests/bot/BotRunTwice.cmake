# Runs `sixlanes bot ARGS` twice from fresh profiles: both runs must succeed, print the same report,
# and the report must contain EXPECT.
#   cmake -DPROGRAM=... -DARGS="--stages;1-3;--seed;1" -DEXPECT="..." -P BotRunTwice.cmake
foreach(run 1 2)
  execute_process(COMMAND ${PROGRAM} bot ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out${run} ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${code}:\n${out${run}}\n${err}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "the two runs differ:\n--- first\n${out1}\n--- second\n${out2}")
endif()
string(FIND "${out1}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected \"${EXPECT}\" in:\n${out1}")
endif()
message(STATUS "${out1}${err}")
