# sources of views/screens/parent: the parent area's screen and its panels
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ParentView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentLoginPasswordForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentHomeScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentStudentChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentSettingsSelectStudent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentSelectStudentGradeBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentAnswerKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentSettingsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentDeviceStudents2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChangePasswordView.cpp)
