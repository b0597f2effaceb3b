# sources of ebook/factories: the reader's widget factory
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UIFactory.cpp)
