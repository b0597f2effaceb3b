# sources of wallpaper/styled: the buddy styles of the other courses
target_sources(${QV_TARGET} PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BuilderBuddy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DressUpBuddy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GalaxyBuddy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PenguinBuddy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BreakfastBuddy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MimselBuddy.cpp)
