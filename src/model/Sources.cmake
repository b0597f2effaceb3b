# The storage layer, the model facade and the course data; each subfolder lists its sources.
foreach(sub sqlite sqlite/tables data valueobjects submodels)
  include(${CMAKE_CURRENT_LIST_DIR}/${sub}/Sources.cmake)
endforeach()
