# tests of the storage area
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DamagedDatabaseRowsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageTest.cpp)
