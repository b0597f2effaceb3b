target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EventDispatcherTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListenerScopeTest.cpp)
