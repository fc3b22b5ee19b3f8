# The layers include only downwards: engine <- game <- platform, app.
add_test(NAME layers.includes_only_downwards
         COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
# The check itself: a tree with one bad include of each kind must fail, naming each.
add_test(NAME layers.check_finds_a_bad_include
         COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_CURRENT_LIST_DIR}/data/bad -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
set_tests_properties(layers.check_finds_a_bad_include PROPERTIES
  PASS_REGULAR_EXPRESSION "engine/Uses.h: #include \"game/core/GameManager.h\".*engine/Uses.h: #include <platform/sdl/FrontEnd.h>.*engine/Uses.h: #include \"../app/AppOptions.h\".*game/Uses.cpp: #include \"app/HeadlessRunner.h\""
  FAIL_REGULAR_EXPRESSION "Scene.h|comment.h|no include crosses")
