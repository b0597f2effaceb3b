# sources of views/screens/gradebook: the gradebook screen, its helpers, printing
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GradebookScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentGradebookView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintUtil.cpp)
