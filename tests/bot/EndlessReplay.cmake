# The bot's endless run recorded, then the replay verified: it must reach the score the run printed.
#   cmake -DPROGRAM=... -DWORK=... -P EndlessReplay.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} bot --endless --seed 1 --record ${WORK}/r.replay
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the bot's run exited with ${code}:\n${out}\n${err}")
endif()
string(REGEX MATCH "endless: score ([0-9]+)" line "${out}")
if(NOT line)
  message(FATAL_ERROR "no score in the bot's output:\n${out}")
endif()
set(score ${CMAKE_MATCH_1})
execute_process(COMMAND ${PROGRAM} replay --verify ${WORK}/r.replay
                RESULT_VARIABLE code OUTPUT_VARIABLE vout ERROR_VARIABLE verr)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "replay --verify exited with ${code}:\n${vout}\n${verr}")
endif()
string(FIND "${vout}" "score ${score} " at)
if(at EQUAL -1)
  message(FATAL_ERROR "the bot scored ${score}; the replay reached:\n${vout}")
endif()
message(STATUS "${out}${vout}")
