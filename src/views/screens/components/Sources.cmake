# sources of views/screens/components: target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/X.cpp)
# check boxes and the select menu
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CheckBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LabeledCheckBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectMenu/SelectMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectMenu/scroll/ListScroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectMenu/scroll/Signal.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/scratchpad/Sources.cmake)
# parts of the set-up forms
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SetupFormKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormKeyboard.cpp)
# one row of the hint settings
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HintSoundSettingItem.cpp)
# the lesson's hint content
target_sources(${QV_TARGET} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HintContent.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/lesson/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/bonusRound/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/stickerBook/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/wallpaperChooser/Sources.cmake)
