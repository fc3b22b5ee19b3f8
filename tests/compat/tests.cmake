# Save file compatibility with .NET: a C# program (BinaryFormatter under Mono) and our codec each
# write the fixture files, and each reads and checks the other's. Runs when mcs and mono are found.
add_executable(nrbf_compat ${CMAKE_CURRENT_LIST_DIR}/CompatDriver.cpp ${CMAKE_CURRENT_LIST_DIR}/CompatFixtures.cpp)
target_link_libraries(nrbf_compat PRIVATE sl_game)
sixlanes_warnings(nrbf_compat)

find_program(SIXLANES_MCS mcs)
find_program(SIXLANES_MONO mono)
if(SIXLANES_MCS AND SIXLANES_MONO)
  set(_compat_dir ${CMAKE_CURRENT_BINARY_DIR}/compat)
  # The assembly name must be the library name our writer emits (game/core/SaveLibrary.h).
  set(_compat_exe ${_compat_dir}/Assembly-CSharp.exe)
  file(MAKE_DIRECTORY ${_compat_dir})
  add_test(NAME compat.build_csharp
           COMMAND ${SIXLANES_MCS} -nologo -warnaserror -out:${_compat_exe} ${CMAKE_CURRENT_LIST_DIR}/NrbfCompat.cs)
  set_tests_properties(compat.build_csharp PROPERTIES FIXTURES_SETUP compat_csharp)

  add_test(NAME compat.dotnet_writes COMMAND ${SIXLANES_MONO} ${_compat_exe} write ${_compat_dir}/dotnet)
  set_tests_properties(compat.dotnet_writes PROPERTIES FIXTURES_REQUIRED compat_csharp FIXTURES_SETUP compat_dotnet)
  add_test(NAME compat.ours_writes COMMAND nrbf_compat write ${_compat_dir}/ours)
  set_tests_properties(compat.ours_writes PROPERTIES FIXTURES_SETUP compat_ours)

  add_test(NAME compat.we_read_dotnet_files COMMAND nrbf_compat check ${_compat_dir}/dotnet)
  set_tests_properties(compat.we_read_dotnet_files PROPERTIES FIXTURES_REQUIRED compat_dotnet)
  add_test(NAME compat.dotnet_reads_our_files COMMAND ${SIXLANES_MONO} ${_compat_exe} check ${_compat_dir}/ours)
  set_tests_properties(compat.dotnet_reads_our_files PROPERTIES FIXTURES_REQUIRED "compat_csharp;compat_ours")

  # The game's own progress file after stage 1 was played to the win (tests/app/tests.cmake).
  add_test(NAME compat.dotnet_reads_the_games_stage_file
           COMMAND ${SIXLANES_MONO} ${_compat_exe} stage-one-played ${SIXLANES_STAGE_RUN_DATA}/player_stages_save.dat)
  set_tests_properties(compat.dotnet_reads_the_games_stage_file PROPERTIES
                       FIXTURES_REQUIRED "compat_csharp;stage_one_played" RESOURCE_LOCK stage_one_data)

  # The profile an endless run leaves (tests/app/tests.cmake), its score and best read by .NET.
  add_test(NAME compat.dotnet_reads_the_games_endless_score
           COMMAND ${SIXLANES_MONO} ${_compat_exe} endless-played ${SIXLANES_ENDLESS_RUN_DATA}/player_data_save.dat)
  set_tests_properties(compat.dotnet_reads_the_games_endless_score PROPERTIES
                       FIXTURES_REQUIRED "compat_csharp;endless_played" RESOURCE_LOCK endless_data)
else()
  message(STATUS "mcs or mono not found: the .NET save file compatibility tests are not registered")
endif()
