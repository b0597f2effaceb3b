# clip and package files of the generator (append your lines)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ToggleClips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwitchClips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmbeddedPictures.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ButtonClips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeaderClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ScrollClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PopupClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PickerClips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectMenuClips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CheckBoxClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SplashClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoginClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LessonPopupClips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintPopupClips.cpp)
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ScratchpadClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProblemTypeClips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelKit.cpp)
# the playback bar and the lecture questions' marker
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PlaybackClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChoiceTypeClips.cpp)
# the lesson book
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LessonBookClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MixedTypeClips.cpp)
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProofClips.cpp)
# the student selector, password form, home and hint settings
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/StudentClips.cpp)
# the lesson screen's body and hint window
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LessonClips.cpp)
# the lesson screen's control panel
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ControlPanelClips.cpp)
# the gradebook and its printed pages
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GradebookClips.cpp)
# the parent area
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ParentClips.cpp)
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MessagesClips.cpp)
# the textbook reader's frame and the answer key's pages
target_sources(make-clips PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReaderClips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnswerPages.cpp)
# the Bonus Round
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/BonusRoundClips.cpp)
# the sticker book and the wallpaper chooser
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RewardClips.cpp)
# the guided tours: their configuration and frame clips
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TutorialClips.cpp)
# the pictures of the home pages' tiles
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HomeIcons.cpp)
# the reader's help overlays
target_sources(make-clips PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ReaderTutorialClips.cpp)
