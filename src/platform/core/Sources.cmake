target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunLoop.cpp)
