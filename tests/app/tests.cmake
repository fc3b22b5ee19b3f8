# The program itself, as players and scripts start it.
add_test(NAME cli.version COMMAND sixlanes --version)
set_tests_properties(cli.version PROPERTIES PASS_REGULAR_EXPRESSION "^sixlanes [0-9]+\\.[0-9]+\\.[0-9]+")
add_test(NAME cli.help COMMAND sixlanes --help)
set_tests_properties(cli.help PROPERTIES PASS_REGULAR_EXPRESSION "--headless")
add_test(NAME cli.headless_frames COMMAND sixlanes --headless --frames 120 --data-dir ${CMAKE_CURRENT_BINARY_DIR}/cli-data)
add_test(NAME cli.bad_option COMMAND sixlanes --no-such-option)
set_tests_properties(cli.bad_option PROPERTIES WILL_FAIL TRUE)

# Scripted runs: the same seed, frame time and commands give byte-identical state, and the state
# committed beside the script (scripts/update-expected-walk rewrites it when play is meant to change).
add_test(NAME cli.script_same_state_twice
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:sixlanes>
                 -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/data/walk_into_a_stage.txt
                 -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/data/walk_into_a_stage.expected.txt
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/same-state-twice -P ${CMAKE_CURRENT_LIST_DIR}/SameRunTwice.cmake)

# Stage 1 played to the win and Next, then a second start on the same data folder; the progress
# file it leaves is read by .NET in the compatibility tests (compat.dotnet_reads_the_games_stage_file).
set(SIXLANES_STAGE_RUN_DATA ${CMAKE_CURRENT_BINARY_DIR}/stage-one/data)
add_test(NAME cli.stage_one_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${SIXLANES_STAGE_RUN_DATA})
set_tests_properties(cli.stage_one_fresh_data PROPERTIES FIXTURES_SETUP stage_one_fresh)
add_test(NAME cli.stage_one_played
         COMMAND sixlanes --script ${CMAKE_CURRENT_LIST_DIR}/data/play_stage_one.txt --data-dir ${SIXLANES_STAGE_RUN_DATA} --seed 5)
set_tests_properties(cli.stage_one_played PROPERTIES FIXTURES_REQUIRED stage_one_fresh FIXTURES_SETUP stage_one_played)
add_test(NAME cli.stage_select_after_restart
         COMMAND sixlanes --script ${CMAKE_CURRENT_LIST_DIR}/data/stage_select_after_restart.txt --data-dir ${SIXLANES_STAGE_RUN_DATA} --seed 5)
set_tests_properties(cli.stage_select_after_restart PROPERTIES FIXTURES_REQUIRED stage_one_played
                     RESOURCE_LOCK stage_one_data)

# An endless run to its end from a fresh profile, then a second start that reads the best back; the
# profile it leaves is read by .NET (compat.dotnet_reads_the_games_endless_score).
set(SIXLANES_ENDLESS_RUN_DATA ${CMAKE_CURRENT_BINARY_DIR}/endless/data)
add_test(NAME cli.endless_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${SIXLANES_ENDLESS_RUN_DATA})
set_tests_properties(cli.endless_fresh_data PROPERTIES FIXTURES_SETUP endless_fresh)
add_test(NAME cli.endless_played
         COMMAND sixlanes --script ${CMAKE_CURRENT_LIST_DIR}/data/play_endless.txt --data-dir ${SIXLANES_ENDLESS_RUN_DATA} --seed 5)
set_tests_properties(cli.endless_played PROPERTIES FIXTURES_REQUIRED endless_fresh FIXTURES_SETUP endless_played
                     RESOURCE_LOCK endless_data)

include(${CMAKE_CURRENT_LIST_DIR}/crash.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/soak.cmake)
