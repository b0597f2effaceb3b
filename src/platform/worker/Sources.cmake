# sources of the worker area
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundWorker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SharedProperties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskThread.cpp)
