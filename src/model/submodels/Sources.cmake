# sources of model/submodels
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StudentSubscriptionData.cpp)
# course configuration store and lesson problem configuration
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CourseConfigData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CourseDataRegistration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonConfigData.cpp)
# grade store, uploads and grade synchronisation
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GradeData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GradeDataRegistration.cpp)
