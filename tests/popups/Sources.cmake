# tests of popups: list(APPEND QV_POPUPS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/XTest.cpp)
list(APPEND QV_POPUPS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PopupManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaitingAnimationsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentAlertTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupClipsTest.cpp)
