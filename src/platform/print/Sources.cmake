# sources of the print area: the print job, the PDF writer, the desktop share
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PdfWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrintJob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShareSheet.cpp)
