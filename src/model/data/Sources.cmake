# sources of model/data
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AnswerData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Course.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EbookPageConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Grade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonInfoConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LssnGrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Parent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuizGrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sketch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Student.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StudentSubscription.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Subscription.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewsData.cpp)
# course configuration records
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BonusProb.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuddyListItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LecProbConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PSProbConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/URIComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WallpaperConfig.cpp)
# grade row stamps
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TimeStampGrade.cpp)
# the grade store's synchronisation with the server
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GradeSync.cpp)
# grades, problem lists and the report card
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LessonGrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProblemData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProblemDataCollection.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReportCard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportCardAsyncData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportCardRegistration.cpp)
