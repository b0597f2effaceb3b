# sources of popups: target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AlertHtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertCheckbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Alert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentAlert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IPopupView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigatorPopupView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupManager.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogBox.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AlertUtil.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PopupDrag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupNormal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupCongrats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupUserInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CustomDownloadAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupHint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupHintAnim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupBuilders.cpp)
# the grade store's failure report and the folder's start-up registration
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GradeFailureAlert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupsModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupManagerHooks.cpp)

