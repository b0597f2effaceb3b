# sources of components/gradebookLists: the gradebook's lists, their rows and records
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AwardListItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AwardsList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentAbstractList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookAbstractList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookAwardsList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookDetails.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookExt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradeRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookItemEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookItemsEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradebookLessonsList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonListItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonsList.cpp)
