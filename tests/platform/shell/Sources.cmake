target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationShellTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessHostTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutGroupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramOptionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenNavigatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHostTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlKeyMapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StageFitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlOpenerTest.cpp)

# The program itself, headless.
add_test(NAME orvessa.headlessScreenshotIsTheDesignStage
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:orvessa> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/headless-run.png
          -P ${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake)
set_tests_properties(orvessa.headlessScreenshotIsTheDesignStage PROPERTIES ENVIRONMENT "${QV_TEST_ENV}" TIMEOUT 60)
