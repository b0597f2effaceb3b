# tests of the sqlite area
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SqlErrorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteConnectionTest.cpp)
