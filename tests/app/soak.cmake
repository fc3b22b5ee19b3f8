# The soak: the bot plays one long session while resident memory is sampled (soak_bot.cpp). The
# ctest runs in the sanitize build only, where AddressSanitizer and its leak check watch the whole
# session: 150 s there, an hour with SIXLANES_NIGHTLY=1 in the environment. Other builds have the
# program to run by hand: soak_bot CONTENT_DIR WORKDIR [SECONDS].
add_executable(soak_bot ${CMAKE_CURRENT_LIST_DIR}/soak_bot.cpp)
target_link_libraries(soak_bot PRIVATE sl_app)
sixlanes_warnings(soak_bot)
if(SIXLANES_SANITIZE)
  add_test(NAME soak.bot_memory_flat
           COMMAND soak_bot ${PROJECT_SOURCE_DIR}/content ${CMAKE_CURRENT_BINARY_DIR}/soak)
  set_tests_properties(soak.bot_memory_flat PROPERTIES TIMEOUT 4200)
endif()
