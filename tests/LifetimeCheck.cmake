# Fails when code keeps a life flag of its own: late callbacks are guarded by
# their owner's LifeToken (src/platform/core/LifeToken.h) and listeners are
# held by a ListenerScope. A shared or weak pointer to a Boolean is such a flag,
# whatever its name or first value. The platform layer keeps the rule too.
# Run as: cmake -DSOURCE_DIR=<src> -P LifetimeCheck.cmake
cmake_minimum_required(VERSION 3.16)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(found "")
foreach(path ${sources})
  file(STRINGS ${SOURCE_DIR}/${path} lines
       REGEX "(^|[^A-Za-z0-9])_alive([^A-Za-z0-9_]|$)|(shared_ptr|weak_ptr|make_shared)<[ \t]*(const[ \t]+)?(std::)?(atomic<[ \t]*)?bool[ \t]*>")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(REPLACE ";" "" line "${line}")
    list(APPEND found "${path}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "life flags found; use the owner's LifeToken (guard or watch) instead:\n  ${text}")
endif()
