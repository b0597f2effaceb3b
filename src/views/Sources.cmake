# sources of views: target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
# The base of the model and the screens sits in the foundation layer.
target_sources(qv_foundation PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QVBaseClass.cpp)
# the screens' own base classes
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/screens/PanelScreenView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens/WatchedScreenView.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewsModule.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/screens/Sources.cmake)
# the student home and the hint settings screens
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UserMainMenuView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickersView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WallpaperView.cpp)
# the lesson screen
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LessonView.cpp)

target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MessagesView2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens/MessagesForm2.cpp)
# the parent's answer-key book
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AnswerKeyBookView.cpp)
# the Bonus Round's screen
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BonusView.cpp)
