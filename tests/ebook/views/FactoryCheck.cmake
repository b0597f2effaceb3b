# Fails when a module makes, outside its factories, a widget that one of its
# factories builds, or names a design clip that a factory chooses: a widget's
# look is changed in its builder alone, so every widget of that kind must come
# from there. The classes and clips are read from the factories themselves, so
# a new builder extends the rule by itself.
# Run as: cmake -DMODULE_DIR=<src/ebook or src/mail> -P FactoryCheck.cmake
cmake_minimum_required(VERSION 3.16)

# Makers that may build one of those classes, as "file:Class", each for a reason:
#  a row's copy of itself; a message record's copy of itself.
set(ALLOWED "ui/IndexItem.cpp:IndexItem" "vo/MessageEntity.cpp:MessageEntity")

file(GLOB factory_sources ${MODULE_DIR}/factories/*.h ${MODULE_DIR}/factories/*.cpp)
if(NOT factory_sources)
  message(FATAL_ERROR "no factory headers in ${MODULE_DIR}/factories")
endif()

# What the builders return and what they make.
set(classes "")
foreach(source ${factory_sources})
  file(STRINGS ${source} lines REGEX "std::shared_ptr<[A-Za-z_:]+> get[A-Za-z]+\\(|make_shared<[A-Za-z_:]+>")
  foreach(line ${lines})
    string(REGEX MATCHALL "std::shared_ptr<[A-Za-z_:]+> get|make_shared<[A-Za-z_:]+>" found "${line}")
    foreach(item ${found})
      string(REGEX REPLACE "^(std::shared_ptr|make_shared)<([A-Za-z_:]+)>.*$" "\\2" type "${item}")
      # Plain design clips and display items are the platform's, made everywhere.
      if(type MATCHES "^platform::")
        continue()
      endif()
      string(REGEX REPLACE "^.*::" "" type "${type}")
      list(APPEND classes ${type})
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES classes)

set(clips "")
foreach(source ${factory_sources})
  file(STRINGS ${source} lines REGEX "\"(ebook4|mail)_[a-z0-9]+[a-z0-9_]*")
  foreach(line ${lines})
    string(REGEX MATCHALL "\"(ebook4|mail)_[a-z0-9]+[a-z0-9_]*" found "${line}")
    list(APPEND clips ${found})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES clips)

file(GLOB_RECURSE sources RELATIVE ${MODULE_DIR} ${MODULE_DIR}/*.h ${MODULE_DIR}/*.cpp)
set(problems "")
foreach(path ${sources})
  if(path MATCHES "^factories/")
    continue()
  endif()
  file(READ ${MODULE_DIR}/${path} text)
  foreach(class ${classes})
    if("${path}:${class}" IN_LIST ALLOWED)
      continue()
    endif()
    if(text MATCHES "make_shared<([A-Za-z_]+::)*${class}>" OR text MATCHES "new ([A-Za-z_]+::)*${class}[({]")
      list(APPEND problems "${path} makes a ${class}")
    endif()
  endforeach()
  foreach(clip ${clips})
    string(FIND "${text}" "${clip}" at)
    if(NOT at EQUAL -1)
      list(APPEND problems "${path} names the design clip ${clip}\"")
    endif()
  endforeach()
endforeach()

list(LENGTH classes class_count)
list(LENGTH clips clip_count)
if(class_count LESS 5 OR clip_count LESS 3)
  message(FATAL_ERROR "read only ${class_count} widget classes and ${clip_count} design clips from ${MODULE_DIR}/factories")
endif()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "widgets made past the factory; ask its builder instead:\n  ${text}")
endif()
message(STATUS "${class_count} widget classes and ${clip_count} design clips come only from ${MODULE_DIR}/factories")
