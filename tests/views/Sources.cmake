# tests of views: list(APPEND QV_VIEWS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/XTest.cpp)
# The screen framework's helpers in utils/ and constants/ are tested here too.
list(APPEND QV_VIEWS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/QVBaseClassTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVScreenViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenUtilsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeaderAndBodyScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FPSMonitorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmbedAssetsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolkitScreenTest.cpp)
list(APPEND QV_VIEWS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SplashScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageButtonSkinTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CountdownPopupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlwaysVisibleScrollerSkinTest.cpp)
list(APPEND QV_VIEWS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/QVViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppMobileTest.cpp)
