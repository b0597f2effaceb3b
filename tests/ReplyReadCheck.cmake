# Fails when the system's code reads a reply's verdict with Json::value, which
# throws when "success" is no Boolean: Communications::replySucceeded reads it
# and takes anything but true as a failed reply.
# Run as: cmake -DSOURCE_DIR=<src> -P ReplyReadCheck.cmake
cmake_minimum_required(VERSION 3.16)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(found "")
foreach(path ${sources})
  file(STRINGS ${SOURCE_DIR}/${path} lines REGEX "value\\( *\"success\"")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(REPLACE ";" "" line "${line}")
    list(APPEND found "${path}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "a reply's \"success\" read with value(); use Communications::replySucceeded:\n  ${text}")
endif()
