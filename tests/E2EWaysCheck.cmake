# Fails when an e2e program reaches a screen by a way the user has not: a
# screen event sent by hand, a road, the controller or the view manager called
# to change screens, or downloaded content put on the device for the program.
# The sources scanned are the e2e programs' own and every header of tests/ they
# include, directly or through another.
# Run as: cmake -DTESTS_DIR=<tests> -DSOURCES=<file listing the programs' sources> -P E2EWaysCheck.cmake
cmake_minimum_required(VERSION 3.16)

set(WAYS
  "dispatchEvent\\("                                     # an event sent on a screen
  "[.>]handleEvent\\("                                   # an event handed to a handler
  "(\\.|->)dispatch\\("                                  # an event sent by name
  "(\\.|->)road<"                                       # a road taken from the controller
  "showParentGradebook\\("
  "[A-Za-z]+Road::[a-z][A-Za-z]*\\("                     # a road's member called
  "controller\\(\\)(->|\\.)(show|goto|open|print|load)[A-Za-z]*\\("
  "controller\\(\\)->print\\("
  "->(goto(Answer|[B-Z])[A-Za-z]*|addView|startLessonView|loadLessonLectureQuiz)\\("  # not a movie's gotoAndStop
  "copy_file\\(|fs::copy\\(|filesystem::copy\\("          # files copied into place
  "ofstream\\([^@]*\"storage\""                          # or written onto the device
)
list(JOIN WAYS "|" PATTERN)

# "file|text": the one line of that file holding that text is let through;
# "file|text|N": the N lines holding it. More or fewer lines fail the check.
set(ALLOWED
  # The kits' set-up: the installed program's package folder, and the server's content.
  "controllers/ControllerKit.h|/ \"package\" / TutorialsManager::CONFIG_FILE"
  "controllers/LessonRoadKit.h|/ \"package\" / \"congrats\""
  "ebook/TextbookKit.h|/ \"package\" / \"ebook\""
  "ebook/TextbookKit.h|/ \"package\" / \"answers\""
  "controllers/ControllerKit.h|std::filesystem::copy(drawn, serverDir / \"content\""
  # The printed file the program wrote, copied out to be read.
  "gradebook/GradebookPrintE2ETest.cpp|fs::copy_file(written.sharedPath, pdf"
  # A rule of the stored text read by a table of cases; it reaches no screen.
  "ebook/TextbookE2ETest.cpp|EbookRoad::parentData("
  # A second ready notice of the download worker, as a worker may give it; no screen.
  "downloading/DownloadFaultsTest.cpp|threadManager()->dispatch(std::string(TM::EVENT_READY))"
)

# Places still reached by hand, each to be replaced by the user's taps or the
# program's own download. Listed so that the check fails on a new one.
set(NOT_YET
)

# The file, the text and the count of lines of an entry.
function(entry_parts entry fileOut partOut countOut)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} file)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${entry}" ${from} -1 rest)
  set(count 1)
  if(rest MATCHES "^(.*)\\|([0-9]+)$")
    set(rest "${CMAKE_MATCH_1}")
    set(count "${CMAKE_MATCH_2}")
  endif()
  set(${fileOut} "${file}" PARENT_SCOPE)
  set(${partOut} "${rest}" PARENT_SCOPE)
  set(${countOut} "${count}" PARENT_SCOPE)
endfunction()

file(STRINGS ${SOURCES} queue)
file(GLOB_RECURSE headers RELATIVE ${TESTS_DIR} ${TESTS_DIR}/*.h)
set(seen "")
set(found "")
set(used "")
while(queue)
  list(POP_FRONT queue path)
  if(path IN_LIST seen)
    continue()
  endif()
  list(APPEND seen ${path})
  get_filename_component(here ${path} DIRECTORY)
  # Lines as a list: each ";" and bracket stands aside first (a list splits at
  # ";" and not inside brackets).
  file(READ ${TESTS_DIR}/${path} content)
  string(REPLACE ";" "@SC@" content "${content}")
  string(REPLACE "[" "@LB@" content "${content}")
  string(REPLACE "]" "@RB@" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # The test headers it includes: beside it, under tests/ or in a folder of tests/.
    if(line MATCHES "^#include \"([^\"]+)\"")
      set(name ${CMAKE_MATCH_1})
      set(next "")
      if(here AND EXISTS ${TESTS_DIR}/${here}/${name})
        set(next ${here}/${name})
      elseif(EXISTS ${TESTS_DIR}/${name})
        set(next ${name})
      else()
        foreach(h ${headers})
          if(h MATCHES "(^|/)${name}$")
            set(next ${h})
            break()
          endif()
        endforeach()
      endif()
      if(next)
        list(APPEND queue ${next})
      endif()
      continue()
    endif()
    string(STRIP "${line}" text)
    if(text MATCHES "^//" OR NOT text MATCHES "${PATTERN}")
      continue()
    endif()
    set(let FALSE)
    foreach(entry ${ALLOWED} ${NOT_YET})
      entry_parts("${entry}" file part count)
      string(FIND "${text}" "${part}" at)
      if(file STREQUAL path AND at GREATER -1)
        set(let TRUE)
        list(APPEND used "${entry}")
        break()
      endif()
    endforeach()
    if(NOT let)
      string(REPLACE "@SC@" "" text "${text}")
      string(REPLACE "@LB@" "[" text "${text}")
      string(REPLACE "@RB@" "]" text "${text}")
      list(APPEND found "${path}:${number}: ${text}")
    endif()
  endforeach()
endwhile()

# Each entry lets through as many lines as it says: one more is a new place,
# one fewer a place gone (its entry goes or counts down).
foreach(entry ${ALLOWED} ${NOT_YET})
  entry_parts("${entry}" file part count)
  set(times 0)
  foreach(u IN LISTS used)
    if(u STREQUAL entry)
      math(EXPR times "${times} + 1")
    endif()
  endforeach()
  if(NOT times EQUAL count)
    list(APPEND found "${file}: ${times} lines hold \"${part}\", the list allows ${count}")
  endif()
endforeach()

if(found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "an e2e program reaches a screen or puts content on the device by hand; "
                      "tap what the user taps, let the program download:\n  ${shown}")
endif()
