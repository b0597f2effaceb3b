# sources of views/screens/lessonSelector: the lesson book
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LessonSelectorPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageRotator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonSelectorSlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AreaDragger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonsSelectorAreaDragger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonsSelector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonSelectorScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonSelectView.cpp)
