# sources of ebook/view: the reader's views
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ViewAbstract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewCompositeAbstract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigationSimplified.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialsScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReaderHome.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReaderViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReaderViewsModule.cpp)
