# sources of controllers: target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVControllerFailures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVControllerStartup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControllerEventGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControllerRoads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoundedWait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugPanelHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadControllerRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonDownloadOnDemand.cpp)
# One source per group of screen events, each adding to its own table.
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/groups/AnswerKeyBookEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/BonusEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/ChangePasswordListEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/EbookEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/FirstTimeEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/GradebookEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/LessonSelectionEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/LessonViewEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/MainMenuEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/MenuControllerEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/MessagesEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/ParentViewEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/PopupEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/ProblemNaviEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/ProblemSetPlayerEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/ScratchpadEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/SettingsEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/SolutionPlayerEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/StickerEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/StudentLoginEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/SubscriptionEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups/WallpaperEvents.cpp)
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScratchpadControl.cpp ${CMAKE_CURRENT_LIST_DIR}/ScratchpadRoad.cpp)
# the lesson book road and the answer card
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LessonSelectionRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuController.cpp ${CMAKE_CURRENT_LIST_DIR}/AnswerRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonRoad.cpp)
# the first-time set-up road
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CourseConfigController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SubscriptionSetupController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstTimeSetup.cpp)
# the student login and the student home roads
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StudentLoginRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentHomeRoad.cpp)
# the problem navigator sits beside the controller but serves the lesson
# screen, so it is built into the screens layer
target_sources(qv_screens PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ProblemNavi.cpp)
# the lesson screen's lecture questions, arrows, Back and solutions
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LessonNavigationRoad.cpp)
# The lesson screen's opening, its players' events and the answers.
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LessonScreenControl.cpp ${CMAKE_CURRENT_LIST_DIR}/LessonStartRoad.cpp)
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GradebookRoad.cpp)
