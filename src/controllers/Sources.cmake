# sources of controllers: target_sources(qvapp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVController.cpp)
target_sources(qvapp PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScratchpadControl.cpp)
