target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LifeTokenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunLoopTest.cpp)
