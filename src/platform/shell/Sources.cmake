target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationShell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenNavigator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlKeyMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StageFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StopSignals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.cpp)
