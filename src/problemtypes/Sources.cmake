# sources of problemtypes: the problem types and answer checking
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PSAnswerCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PSUtility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Problem.cpp)
target_sources(qvapp PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SubmitAnswerEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PROBLEM_PARENT.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TXT_PARENT.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PSDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FeedbackParseCustFB.cpp)
