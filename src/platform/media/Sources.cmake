# sources of the media area
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SoundData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundChannel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MediaModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoPlayer.cpp)
target_link_libraries(qvplatform PRIVATE ${CMAKE_DL_LIBS})
target_compile_definitions(qvplatform PRIVATE QV_MEDIA_MODULE="orvessa-media.so")
# Under the sanitizers the module stays mapped once loaded: the leak check
# runs at exit and can neither name the frames of code no longer mapped nor
# follow a pointer held in a library's memory that went with it.
if(QV_SANITIZE OR QV_FUZZ)
  target_compile_definitions(qvplatform PRIVATE QV_MEDIA_MODULE_STAYS=1)
endif()

# Every use of FFmpeg, in a module the program loads while it decodes (see
# MediaModule.h). Its symbols stay hidden, so its own calls stay inside it
# even where the platform layer is a shared library with the same names.
add_library(qvmedia_ffmpeg OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/ResamplerInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoDecoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JpegDecoding.cpp)
set_target_properties(qvmedia_ffmpeg PROPERTIES POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(qvmedia_ffmpeg PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(qvmedia_ffmpeg PUBLIC PkgConfig::QVAV Threads::Threads)
add_library(orvessa-media MODULE ${CMAKE_CURRENT_LIST_DIR}/MediaModuleEntry.cpp)
target_link_libraries(orvessa-media PRIVATE qvmedia_ffmpeg)
set_target_properties(orvessa-media PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
# A "unique" symbol (a static in an inline function of the C++ library)
# can make the loader keep a module for good once looked up from outside it,
# and FFmpeg with it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(qvmedia_ffmpeg PRIVATE -fno-gnu-unique)
  target_compile_options(orvessa-media PRIVATE -fno-gnu-unique)
endif()
# Only the entry is exported: a library the module brings in (libopenmpt)
# binds to any other symbol it exports, such as the C++ library's typeinfo,
# and, being a library the loader keeps for good, keeps the module and
# FFmpeg mapped after the last decoding.
target_link_options(orvessa-media PRIVATE -Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/MediaModule.map)
set_property(TARGET orvessa-media APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/MediaModule.map)
# A call into the program would be a symbol left to the loader: refused at link.
if(NOT QV_FUZZ)
  target_link_options(orvessa-media PRIVATE -Wl,-z,defs)
endif()
# Whatever links the platform layer finds the module beside it.
add_dependencies(qvplatform orvessa-media)
