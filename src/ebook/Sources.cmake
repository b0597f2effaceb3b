# sources of ebook: the textbook reader's records, page names and page lists
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ChapModes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoviesVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EBookUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CourseIndexVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CourseVO.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MoviesLoaderConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileLoaderEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoviesLoader.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SearchVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BookSearcher.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UserDataEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataFactory.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EBookModel.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrintTaskVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageFit.cpp)
