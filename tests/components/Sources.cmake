# tests of components: list(APPEND QV_COMPONENTS_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/XTest.cpp)
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UIAbstractTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseComponentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component/ComponentViewTest.cpp)
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DynamicButtonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineIndicatorTest.cpp)
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ToggleButtonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabControlsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnOffToggleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RadioButtonsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipLibraryTest.cpp)
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ClipFilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonsFactoryTest.cpp)
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PageHeaderTest.cpp)
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BinaryListSearcherTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AsyncQuickSorterTest.cpp)
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScrollBarTest.cpp)
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScrollerTest.cpp)
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ZoomSliderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SliderUITest.cpp)
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/QVFullKeyboardTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QVSmallKeyPadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FauxTextInputsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoftKeyboardPopupsTest.cpp)
# data loader, animated GIF clip, grid and name-tag pickers
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DataLoaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimGIFLoaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UnscrollerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PickerAndFormClipsTest.cpp
  # the GIF encoder of the media tests, for the loader's fixtures
  ${CMAKE_SOURCE_DIR}/tests/platform/media/MediaFixtures.cpp)
# The loader tests serve over a cpp-httplib server on loopback.
pkg_check_modules(QV_COMPONENTS_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
list(APPEND QV_COMPONENTS_TEST_LIBS PkgConfig::QV_COMPONENTS_HTTPLIB PkgConfig::QVAV)
# lesson movie players
list(APPEND QV_COMPONENTS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/movieplayer/TimelineAdaptersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movieplayer/PlaybackControlTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movieplayer/BaseMoviePlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movieplayer/SolutionPlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movieplayer/PSPlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movieplayer/CongratsPlayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movieplayer/TutorialPlayerTest.cpp)
