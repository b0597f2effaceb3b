# sources of views/screens: target_sources(qvapp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HeaderAndBodyScreen.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/components/Sources.cmake)
