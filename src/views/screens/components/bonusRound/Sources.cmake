# the Bonus Round: its rules, the game form and the host
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RandomOnce.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Randomizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkippableList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusQuestion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusQuestions.cpp)
