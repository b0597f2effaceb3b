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
  ${CMAKE_CURRENT_LIST_DIR}/BookSearcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AsyncTextSnapshot.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UserDataEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataFactory.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EBookModel.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrintTaskVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageFit.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ModelsKeeper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EBookSoundsModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IndicesModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Padding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EBookConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrinterConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BookPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReaderModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EBookService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EBookController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IReaderViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlainReaderViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Ebook4View.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextbookPageFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovieSmoother.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EbookModule.cpp)
