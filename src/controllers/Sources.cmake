# sources of controllers: target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/QVController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControllersModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVControllerFailures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVControllerStartup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControllerEventGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoadContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuardedDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoadAlerts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoundedWait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugPanelHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadControllerRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonDownloadOnDemand.cpp)
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScratchpadControl.cpp ${CMAKE_CURRENT_LIST_DIR}/ScratchpadRoad.cpp)
# the lesson book road and the answer road
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LessonSelectionRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnswerRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonRoad.cpp)
# the first-time set-up road
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CourseConfigController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SubscriptionSetupController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SubscriptionSetupStudents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirstTimeSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SetupDownloads.cpp)
# the student login and the student home roads
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StudentLoginRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentHomeRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentAreaRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentAreaContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentStudentsRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentSetupRoad.cpp)
# the lesson screen's lecture questions, arrows, Back and solutions
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LessonNavigationRoad.cpp)
# The lesson screen's opening, its players' events and the answers.
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LessonScreenControl.cpp ${CMAKE_CURRENT_LIST_DIR}/LessonStartRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonPlayersRoad.cpp ${CMAKE_CURRENT_LIST_DIR}/LessonAnswerStepsRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonReach.cpp)
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GradebookRoad.cpp)
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PdfPages.cpp ${CMAKE_CURRENT_LIST_DIR}/EbookRoad.cpp)

target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MessagesRoad.cpp)
# the Bonus Round
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BonusRoundRoad.cpp)
# the sticker book and the wallpaper chooser
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RewardsRoad.cpp)
