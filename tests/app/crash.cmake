# Saves survive a crash: the program is killed with SIGKILL while it writes its files (40 times here,
# 400 with SIXLANES_NIGHTLY=1 in the environment), see crash_saves.cpp.
add_executable(crash_saves ${CMAKE_CURRENT_LIST_DIR}/crash_saves.cpp)
target_link_libraries(crash_saves PRIVATE nlohmann_json::nlohmann_json)
sixlanes_warnings(crash_saves)
add_test(NAME crash.saves_survive_sigkill
         COMMAND crash_saves $<TARGET_FILE:sixlanes> ${CMAKE_CURRENT_BINARY_DIR}/crash-saves)
set_tests_properties(crash.saves_survive_sigkill PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
