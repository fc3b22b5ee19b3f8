# The bot plays the first three stages from a fresh profile, twice: it clears them with three stars
# each, and the same seed gives the same report.
add_test(NAME bot.first_stages_three_stars_twice
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:sixlanes> "-DARGS=--stages;1-3;--seed;1"
                 "-DEXPECT=3 stages played, 3 won with three stars" -P ${CMAKE_CURRENT_LIST_DIR}/BotRunTwice.cmake)

# The content's promise for a new player: the first ten stages, each with three stars.
add_test(NAME bot.first_ten_stages_three_stars
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:sixlanes> "-DARGS=--stages;1-10;--seed;1"
                 "-DEXPECT=10 stages played, 10 won with three stars" -P ${CMAKE_CURRENT_LIST_DIR}/BotRunTwice.cmake)

# An endless run repeats exactly for a seed, and its replay reaches the score the bot printed.
add_test(NAME bot.endless_same_run_twice
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:sixlanes> "-DARGS=--endless;--seed;3"
                 "-DEXPECT=endless: score" -P ${CMAKE_CURRENT_LIST_DIR}/BotRunTwice.cmake)
add_test(NAME bot.endless_replay_verifies_its_score
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:sixlanes> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/endless-replay
                 -P ${CMAKE_CURRENT_LIST_DIR}/EndlessReplay.cmake)
