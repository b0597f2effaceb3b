# sources of views: target_sources(qvapp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVBaseClass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVScreenView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenUtils.cpp)
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVView.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/screens/Sources.cmake)
