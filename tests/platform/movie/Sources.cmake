# tests of the movie area
target_sources(platform_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MovieParserTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovieLocationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreamSoundFollowerTest.cpp)

if("display" IN_LIST QV_AREAS AND "text" IN_LIST QV_AREAS)
  target_sources(platform_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/MovieLibraryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MovieTimelineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClassLibraryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StaticTextSnapshotTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ApplicationClipsTest.cpp)
  if("net" IN_LIST QV_AREAS)
    target_sources(platform_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MovieLoaderTest.cpp)
  endif()
endif()

if("media" IN_LIST QV_AREAS)
  target_sources(platform_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MediaSoundSinkTest.cpp)
endif()
