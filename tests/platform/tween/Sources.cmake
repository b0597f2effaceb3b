# tests of the tween area
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThrowPlanTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenerTest.cpp)
