target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Event.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventDispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListenerScope.cpp)
