# sources of the codec area
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Codec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonText.cpp)
