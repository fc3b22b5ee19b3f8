# The front end's own tests. Pure parts (rich text, meshes, frame figures, sound recipes, input)
# run everywhere; the ones that open a window run under Xvfb and are skipped where it is absent.
if(NOT SIXLANES_WITH_SDL)
  return()
endif()
file(GLOB_RECURSE PLATFORM_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(sixlanes_platform_tests ${PLATFORM_TEST_SOURCES})
target_link_libraries(sixlanes_platform_tests PRIVATE sl_testkit sl_app sl_platform_sdl GTest::gtest_main)
target_include_directories(sixlanes_platform_tests PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(sixlanes_platform_tests PRIVATE
  SIXLANES_SOURCE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
  SIXLANES_BINARY="$<TARGET_FILE:sixlanes>")
add_dependencies(sixlanes_platform_tests sixlanes)
sixlanes_warnings(sixlanes_platform_tests)
# Tests without a window.
gtest_discover_tests(sixlanes_platform_tests TEST_FILTER "-*Screen*" DISCOVERY_MODE PRE_TEST)

# Window tests: one ctest that runs them all in a virtual 1080x1920 screen.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME platform.screen
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1080x1920x24"
            $<TARGET_FILE:sixlanes_platform_tests> --gtest_filter=*Screen*)
  set_tests_properties(platform.screen PROPERTIES TIMEOUT 240 ENVIRONMENT "ALSOFT_DRIVERS=null")
else()
  add_test(NAME platform.screen COMMAND ${CMAKE_COMMAND} -E echo "xvfb-run not found: skipped")
  set_tests_properties(platform.screen PROPERTIES SKIP_REGULAR_EXPRESSION "skipped")
endif()
target_include_directories(sixlanes_platform_tests SYSTEM PRIVATE ${SL_STB_INCLUDE})
