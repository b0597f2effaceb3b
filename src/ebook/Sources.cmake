# sources of ebook: the textbook reader's records, page names and page lists
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/constants/ChapModes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/MoviesVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/EBookUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/LessonVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/CourseIndexVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/CourseVO.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vo/MoviesLoaderConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/FileLoaderEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/MoviesLoader.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vo/SearchVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/SearchEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/BookSearcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/AsyncTextSnapshot.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vo/UserDataEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/LiteNavigationConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/HighlightsConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/InputConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/MarkerEntity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/factories/DataFactory.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/model/EBookModel.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vo/PrintTaskVO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/PageFit.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/model/ModelsKeeper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/EBookSoundsModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/ContentModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/IndicesModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/Padding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/EBookConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/PrinterConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/BookPrinter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/ReaderModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/EBookService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controller/EBookController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/IReaderViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/PlainReaderViews.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/EBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/Ebook4View.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/AnswerKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/TextbookPageFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/MovieSmoother.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main/EbookModule.cpp)
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/utils/DisplayObjectsIterator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/LoaderFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/MediaLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vo/MoviesLoaderInfo.cpp)
