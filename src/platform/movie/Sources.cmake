# sources of the movie area
# The format, its parser and writer: plain C++ over codec and storage.
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MovieDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovieParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovieWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovieLocation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovieSoundSink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StreamSoundFollower.cpp)

# Instantiation on the display tree, the class namespace and static text.
if("display" IN_LIST QV_AREAS AND "text" IN_LIST QV_AREAS)
  target_sources(qvplatform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StaticText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StaticTextSnapshot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MovieImageDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MovieLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClassLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ApplicationClips.cpp)
  # The loader also fetches addresses.
  if("net" IN_LIST QV_AREAS)
    target_sources(qvplatform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MovieLoader.cpp)
  endif()
endif()

# The sound of movies through the media layer.
if("media" IN_LIST QV_AREAS)
  target_sources(qvplatform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MediaSoundSink.cpp)
endif()
