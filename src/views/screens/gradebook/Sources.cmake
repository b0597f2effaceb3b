# sources of views/screens/gradebook: the gradebook, its lists, printing
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GradebookUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookItemEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookItemsEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentAbstractList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookAbstractList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonListItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonsList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookLessonsList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookExt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookDetails.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AwardListItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AwardsList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookAwardsList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentGradebookView.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrintUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PDFUtil.cpp)
