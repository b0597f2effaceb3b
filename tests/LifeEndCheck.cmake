# Fails when a class that holds a LifeToken member does not end it first in
# its destructor (or has none): a callback guarded by the token must not run
# while the rest of the object is being taken apart. One class per header: the
# class is the header's name; its destructor is in the header or its .cpp.
# Run as: cmake -DSOURCE_DIR=<src> -P LifeEndCheck.cmake
cmake_minimum_required(VERSION 3.16)
# Tokens of something other than the header's class, ended by it on purpose.
set(EXEMPT
    platform/core/LifeToken.h        # the token itself
    platform/events/EventDispatcher.h # each listener entry's token, ended per entry
)
# A member however it is written: mutable or not, its namespace spelt or not,
# braced or given a value.
set(member_pattern
    "^[ \t]*(mutable[ \t]+)?(::)?((qv::)?(platform::)?)LifeToken[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*(;|{[ \t]*}[ \t]*;|=)")
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h)
set(found "")
foreach(path ${headers})
  if(path IN_LIST EXEMPT)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${path} members REGEX "${member_pattern}")
  if(NOT members)
    continue()
  endif()
  list(GET members 0 member)
  string(REGEX REPLACE "${member_pattern}.*" "\\6" token "${member}")
  get_filename_component(class ${path} NAME_WE)
  file(READ ${SOURCE_DIR}/${path} header)
  set(first "[ \t\n]*(//[^\n]*\n[ \t\n]*)*${token}\\.end\\(\\)")
  if(header MATCHES "~${class}\\(\\)[^;{]*{${first}")
    continue()
  endif()
  string(REGEX REPLACE "\\.h$" ".cpp" source ${path})
  if(EXISTS ${SOURCE_DIR}/${source})
    file(READ ${SOURCE_DIR}/${source} body)
    if(body MATCHES "${class}::~${class}\\(\\)[ \t\n]*{${first}")
      continue()
    endif()
  endif()
  list(APPEND found "${path}: ${class} (${token})")
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "LifeToken owners whose destructor does not call end() first:\n  ${text}")
endif()
