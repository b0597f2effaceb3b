# Fails when the system's code reads a reply's verdict with Json::value, which
# throws when "success" is no Boolean: Communications::replySucceeded reads it
# and takes anything but true as a failed reply.
# Run as: cmake -DSOURCE_DIR=<src> -P ReplyReadCheck.cmake
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/SourceScan.cmake)
qv_scan_sources(${SOURCE_DIR} "value\\( *\"success\"" "" found)
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "a reply's \"success\" read with value(); use Communications::replySucceeded:\n  ${text}")
endif()
