# sources of the tween area
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Ease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThrowPlan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tweener.cpp)
