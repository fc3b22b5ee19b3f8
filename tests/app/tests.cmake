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

include(${CMAKE_CURRENT_LIST_DIR}/crash.cmake)
