# Fails when an e2e program reaches a screen by a way the user has not: a
# screen event sent by hand, a road (by its class or through a variable), the
# controller or the view manager called to change screens, the model or the
# popups told to change something, downloaded content put on the device for
# the program, or the device's files written with SQL. Reading a store to
# check it is the test's own business; SQL that changes a file is let through
# only where the line names the server's (the server's side stands in for its
# administrator).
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
  "(^|[^A-Za-z_:])[a-z][A-Za-z]*Road(->|\\.)[a-z][A-Za-z]*\\("   # a road through a variable
  "(^|[^A-Za-z_:])road(->|\\.)[a-z][A-Za-z]*\\("
  # the model or the popups told to change something, held or asked for
  "(^|[^A-Za-z_])model(\\(\\))?(->|\\.)(set[A-Z]|save|add|remove|delete|update|write|clear|submit|force|rebuild|download|upload|send|init|comm(Reset|Save|Set|Submit|Send|Delete|Update))[A-Za-z]*\\("
  "(^|[^A-Za-z_])popups(\\(\\))?(->|\\.)(set[A-Z]|add|remove|put|close|show[A-Z])[A-Za-z]*\\("
  "sqlite3_exec\\("                                     # SQL run by hand
)
# SQL that changes a file; a line that names the server's file is let through.
set(WRITES_SQL "\"(INSERT|REPLACE) INTO |\"INSERT OR [A-Z]+ INTO |\"UPDATE [A-Za-z_]+ SET |\"DELETE FROM |\"(CREATE|DROP|ALTER) (TABLE|TRIGGER|INDEX|VIEW) ")
set(NAMES_SERVER "server")

# "file|text": the one line of that file holding that text is let through;
# "file|text|N": the N lines holding it. More or fewer lines fail the check.
set(ALLOWED
  # The kits' set-up: the installed program's package folder, and the server's content.
  "controllers/ControllerKit.h|/ \"package\" / TutorialsManager::CONFIG_FILE"
  "controllers/LessonRoadKit.h|/ \"package\" / \"congrats\""
  "ebook/TextbookKit.h|/ \"package\" / \"ebook\""
  "ebook/TextbookKit.h|/ \"package\" / \"answers\""
  "controllers/ParentAreaKit.h|/ \"package\" / \"answers\""
  "controllers/ControllerKit.h|std::filesystem::copy(drawn, serverDir / \"content\""
  # The printed file the program wrote, copied out to be read.
  "gradebook/GradebookPrintE2ETest.cpp|fs::copy_file(written.sharedPath, pdf"
  # A rule of the stored text read by a table of cases; it reaches no screen.
  "ebook/TextbookE2ETest.cpp|EbookRoad::parentData("
  # A kit's helper that runs a script on a file; its callers are checked (as
  # are those of sqlRun in SqlRows.h, which binds values to one statement).
  "gradebook/GradebookKit.h|sqlite3_exec(db, sql.c_str()"
  # Whether the file is free: a lock taken and given back, nothing written.
  "controllers/ControllerKit.h|\"BEGIN EXCLUSIVE@SC@ ROLLBACK@SC@\""
  # The server's side, as its administrator changes it (the file is named a line above).
  "gradebook/GradebookParentE2ETest.cpp|\"INSERT INTO parent (id, email, pass_hash)"
  "gradebook/GradebookParentE2ETest.cpp|\"UPDATE subscription SET pp = 0, parent_id = 2"
  "gradebook/GradebookKit.h|return \"INSERT INTO grade (sub_id"
  "wallpaper/RewardsE2ETest.cpp|sql += \"INSERT INTO grade (sub_id"
  "controllers/LessonWallpapersArriveE2ETest.cpp|\"UPDATE subscription SET app_prefs = "
  # Faults of the device's store that no tap can make: a table that refuses
  # writes, one gone or renamed, a row that cannot be read, a key lost.
  "controllers/ParentAreaE2ETest.cpp|\"CREATE TRIGGER refuse BEFORE INSERT ON deviceusers"
  "controllers/ParentAreaE2ETest.cpp|\"DROP TRIGGER refuse\""
  "controllers/ParentAreaE2ETest.cpp|\"DELETE FROM keyvaluestorage WHERE keystring = 'parentkey'\""
  "controllers/SetupExistingStudentTest.cpp|\"CREATE TRIGGER refuse_hints"
  "controllers/SetupExistingStudentTest.cpp|\"DROP TRIGGER refuse_hints"
  "controllers/SetupExistingStudentTest.cpp|\"CREATE TRIGGER refuse_users"
  "controllers/SetupExistingStudentTest.cpp|\"DROP TRIGGER refuse_users"
  "controllers/ResetFaultE2ETest.cpp|\"DROP TABLE wallpaper\""
  "scratchpad/ScratchpadSaveTest.cpp|\"ALTER TABLE sketches RENAME TO sketches_away\""
  "scratchpad/ScratchpadSaveTest.cpp|\"ALTER TABLE sketches_away RENAME TO sketches\""
  "ebook/TextbookE2ETest.cpp|\"INSERT OR REPLACE INTO ebook (userID, data, syncID) VALUES (?, '%5B%7Bnot'"
  # The online watcher's probe run now rather than at its next tick.
  "controllers/ParentAreaE2ETest.cpp|model()->forceOnlineCheck()|4"
)

# Places still reached by hand, each to be replaced by the user's taps or the
# program's own download. Listed so that the check fails on a new one.
set(NOT_YET
  # The device as the set-up leaves it, written through the model before the
  # program starts.
  "controllers/ControllerKit.h|model.init()"
  "controllers/ControllerKit.h|model.initCommunications()"
  "controllers/ControllerKit.h|model.rebuildConfigTables("
  "controllers/ControllerKit.h|model.saveTable(table"
  "controllers/ControllerKit.h|model.downloadSubscriptions("
  "controllers/ControllerKit.h|model.saveStudentsOnDevice("
  "controllers/ControllerKit.h|model.setKey(key, value"
  # Rows of an earlier run put on the device by SQL.
  "controllers/ResetFaultE2ETest.cpp|device(), \"INSERT INTO answers"
  "controllers/ResetFaultE2ETest.cpp|device(), \"INSERT INTO views"
  # Answers queued by an earlier run in the file a crash then damages.
  "controllers/DamagedFileE2ETest.cpp|device(), \"INSERT INTO answers (student_id"
  "controllers/DamagedFileE2ETest.cpp|device(), \"INSERT INTO sketches (sub_id"
  "controllers/DamagedFileE2ETest.cpp|device(), \"INSERT INTO sketchesQ"
  "controllers/DamagedFileE2ETest.cpp|device(), \"INSERT INTO ebook"
  # The same answers written by a connection that stops with them in its log alone.
  "controllers/DamagedFileE2ETest.cpp|\"PRAGMA wal_autocheckpoint=0\""
  "controllers/DamagedFileE2ETest.cpp|std::string sql = \"INSERT INTO answers (student_id"
  "controllers/DamagedFileE2ETest.cpp|sqlite3_exec(db, sql.c_str()"
  # The key store's quoting checked through the model, not by a screen.
  "controllers/StudentLoginRoadTest.cpp|model()->setKey(\"ebook-data\""
  "controllers/StudentLoginRoadTest.cpp|model()->setUserKey(\"O'Brien"
  # A request no tap of this build sends, for the alert of its failure.
  "controllers/ResetFaultE2ETest.cpp|model()->commResetBonusRound("
  # Popups closed or their handlers replaced by hand, not by their buttons.
  "controllers/SetupExistingStudentTest.cpp|{ popups()->removePopup()@SC@ }"
  "ebook/TextbookE2ETest.cpp|popups()->removePopup()@SC@"
  "controllers/LessonRoadE2ETest.cpp|popups()->setHintAlertRemovedHandler("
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
    if(text MATCHES "^//")
      continue()
    endif()
    # Each way on its own: one expression of them all holds more groups than CMake takes.
    set(way FALSE)
    foreach(w IN LISTS WAYS)
      if(text MATCHES "${w}")
        set(way TRUE)
        break()
      endif()
    endforeach()
    if(NOT way AND text MATCHES "${WRITES_SQL}" AND NOT text MATCHES "${NAMES_SERVER}")
      set(way TRUE)
    endif()
    if(NOT way)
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
