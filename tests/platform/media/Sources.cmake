# tests of the media area
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MediaFixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoPlayerTest.cpp)
