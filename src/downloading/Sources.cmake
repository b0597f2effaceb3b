# content downloading: names and paths, the lesson file list, the worker's
# downloaders, the thread manager, the queues and the download controller
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContentPaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileOperations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BatchDownloadItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BatchDownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DualBatchDownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseDownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileUpdateDownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonFilesDownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EbookBackgroundDownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NamedFileDownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerDownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WallpaperDownloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/V4Downloader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadThreadManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerialCalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LessonDownloadParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileChecker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalFileOperations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadPriorityLesson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetDownloading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PriorityDownloadController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DownloadingModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CourseDownloader.cpp)
