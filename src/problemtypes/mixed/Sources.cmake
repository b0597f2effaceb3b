# sources of problemtypes/mixed: the mixed problem types
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MIX_MC_MULTIPLE.cpp)
