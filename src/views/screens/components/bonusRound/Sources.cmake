# the Bonus Round: its rules, the game form and the host
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RandomOnce.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Randomizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkippableList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusQuestion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusQuestions.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BonusSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusRoundClips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipLabelWatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusRoundBrondleIntros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusRoundBrondleResponses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusRoundBrondleRatings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusRoundBrondleOutros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusRoundRightAnswerFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusRoundForm.cpp)
