# sources of problemtypes/proof: the proof exercise, its hook and its problem type
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProofTransition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProofTabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProofTabsFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProofNavi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProofProblem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Proof.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomContent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MIX_PROOF.cpp)
