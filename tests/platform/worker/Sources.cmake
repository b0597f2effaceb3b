# tests of the worker area
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundWorkerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskThreadTest.cpp)
