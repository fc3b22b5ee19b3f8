# Saves survive a crash: the program is killed with SIGKILL while it writes its files (40 times here,
# 400 with SIXLANES_NIGHTLY=1 in the environment), see crash_saves.cpp.
add_executable(crash_saves ${CMAKE_CURRENT_LIST_DIR}/crash_saves.cpp)
target_link_libraries(crash_saves PRIVATE nlohmann_json::nlohmann_json)
sixlanes_warnings(crash_saves)
add_test(NAME crash.saves_survive_sigkill
         COMMAND crash_saves $<TARGET_FILE:sixlanes> ${CMAKE_CURRENT_BINARY_DIR}/crash-saves)
set_tests_properties(crash.saves_survive_sigkill PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)

# Saves survive a kill after any single step of a save group: a run per step, see crash_faults.cpp.
# With Mono, .NET's own deserializer reads every file version the kills left (tests/compat).
add_executable(crash_faults ${CMAKE_CURRENT_LIST_DIR}/crash_faults.cpp)
sixlanes_warnings(crash_faults)
find_program(SIXLANES_MCS mcs)
find_program(SIXLANES_MONO mono)
if(SIXLANES_MCS AND SIXLANES_MONO)
  add_test(NAME crash.saves_whole_after_every_step
           COMMAND crash_faults $<TARGET_FILE:sixlanes> ${CMAKE_CURRENT_LIST_DIR}/data/faults
                   ${CMAKE_CURRENT_BINARY_DIR}/crash-faults ${SIXLANES_MONO}
                   ${CMAKE_CURRENT_BINARY_DIR}/compat/Assembly-CSharp.exe)
  set_tests_properties(crash.saves_whole_after_every_step PROPERTIES FIXTURES_REQUIRED compat_csharp)
else()
  add_test(NAME crash.saves_whole_after_every_step
           COMMAND crash_faults $<TARGET_FILE:sixlanes> ${CMAKE_CURRENT_LIST_DIR}/data/faults
                   ${CMAKE_CURRENT_BINARY_DIR}/crash-faults)
endif()
set_tests_properties(crash.saves_whole_after_every_step PROPERTIES TIMEOUT 900)
# The bot killed right after it reported its second stage: both wins are on disk.
add_test(NAME crash.bot_killed_after_a_win_keeps_it
         COMMAND crash_faults $<TARGET_FILE:sixlanes> --bot ${CMAKE_CURRENT_BINARY_DIR}/crash-bot)
# One game per data folder: a second one is refused with exit code 3.
add_test(NAME crash.second_game_on_a_data_folder_is_refused
         COMMAND crash_faults $<TARGET_FILE:sixlanes> --two ${CMAKE_CURRENT_BINARY_DIR}/crash-two)
