# Fails when a single instance is reached by getInstance() outside a module
# edge: a road or a screen uses what it holds (the controller's model and view,
# the objects it was handed), and only the modules' registration, the
# application object and main reach for the instance itself.
#  - files named *Module.cpp, AppMobile.cpp and main.cpp call it freely;
#  - a call in any other file fails: it uses what its caller holds instead.
#  - a file whose own design reaches an instance by name (the class it holds
#    is written as calling X.getInstance()) keeps those calls: NAMED holds
#    "file|X"; its other calls still count. An entry whose file no longer
#    calls X fails.
# Calls are counted outside comments and strings; the declarations and
# definitions of getInstance() itself are not calls.
# Run as: cmake -DSOURCE_DIR=<src> [-DLIST=ON] -P GetInstanceCheck.cmake
# (LIST=ON prints the counts per file.)
cmake_minimum_required(VERSION 3.16)

set(EDGE "(^|/)([A-Za-z0-9_]+Module|AppMobile|main)\\.cpp$")

# "file|Class": calls of Class::getInstance() the file's own design makes.
set(NAMED
  "components/FauxTextInputs.cpp|QVFullKeyboard"
  "components/movieplayer/PSPlayer.cpp|PerformanceModel"
  "components/softKeyboard/SoftKeyboardPopups.cpp|QVFullKeyboard"
  "ebook/main/Ebook4View.cpp|AppConfig"
  "ebook/utils/BookPrinter.cpp|PDFUtil"
  "lectures/LectureUtility.cpp|QVModel"
  "model/data/ProblemDataCollection.cpp|QVLTI"
  "popups/PopupManager.cpp|PopupManager"
  "popups/PopupManager.cpp|QVSmallKeyPad"
  "testing/Debug.cpp|Debug"
  "views/LessonView.cpp|CongratsPlayer"
  "views/LessonView.cpp|CourseCongratsPlayer"
  "views/QVView.cpp|PopupManager"
  "views/QVView.cpp|WPController"
  "views/screens/MessagesForm2.cpp|MessagesConfig"
)

# The getInstance() calls of one line, comments and strings stripped.
# Lines of the form "Type X::getInstance(" or "static Type getInstance(" are
# its declaration or definition; a call further on the line still counts.
set(DEFINITION "^[ \t]*((static|inline|virtual|constexpr)[ \t]+)*[A-Za-z_][A-Za-z0-9_:]*(<[^()]*>)?[ \t*&]+([A-Za-z_][A-Za-z0-9_]*::)*getInstance\\(")
set(NOT_A_TYPE "^[ \t]*(return|else|throw|co_return|co_yield|co_await|case|do|delete|new)[^A-Za-z0-9_]")

function(count_calls path skip out)
  file(READ ${SOURCE_DIR}/${path} content)
  string(FIND "${content}" "getInstance" any)
  if(any EQUAL -1)
    set(${out} 0 PARENT_SCOPE)
    return()
  endif()
  # Lines as a list: each ";" and bracket stands aside first (a list splits at
  # ";" and not inside brackets).
  string(REPLACE ";" "@SC@" content "${content}")
  string(REPLACE "[" "@LB@" content "${content}")
  string(REPLACE "]" "@RB@" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(total 0)
  set(namedTotal 0)
  set(inComment FALSE)
  foreach(line IN LISTS lines)
    if(inComment)
      string(FIND "${line}" "*/" end)
      if(end EQUAL -1)
        continue()
      endif()
      math(EXPR end "${end} + 2")
      string(SUBSTRING "${line}" ${end} -1 line)
      set(inComment FALSE)
    endif()
    string(REGEX REPLACE "\\\\." "" line "${line}")
    string(REGEX REPLACE "\"[^\"]*\"" "\"\"" line "${line}")
    string(REGEX REPLACE "'[^']*'" "''" line "${line}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " line "${line}")
    string(REGEX REPLACE "//.*$" "" line "${line}")
    string(FIND "${line}" "/*" open)
    if(open GREATER -1)
      string(SUBSTRING "${line}" 0 ${open} line)
      set(inComment TRUE)
    endif()
    string(REGEX MATCHALL "(^|[^A-Za-z0-9_])getInstance\\(" calls "${line}")
    list(LENGTH calls n)
    foreach(cls ${skip})
      string(REGEX MATCHALL "(^|[^A-Za-z0-9_])${cls}::getInstance\\(" named "${line}")
      list(LENGTH named k)
      math(EXPR n "${n} - ${k}")
      math(EXPR namedTotal "${namedTotal} + ${k}")
    endforeach()
    if(n GREATER 0 AND line MATCHES "${DEFINITION}" AND NOT line MATCHES "${NOT_A_TYPE}")
      math(EXPR n "${n} - 1")
    endif()
    math(EXPR total "${total} + ${n}")
  endforeach()
  set(${out} ${total} PARENT_SCOPE)
  set(${out}_named ${namedTotal} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(SORT sources)
set(counted "")
set(listed "")
set(faults "")
foreach(entry ${NAMED})
  if(NOT entry MATCHES "^([^|]+)\\|([A-Za-z_][A-Za-z0-9_]*)$")
    list(APPEND faults "the named entry \"${entry}\" is not file|Class")
  elseif(NOT EXISTS ${SOURCE_DIR}/${CMAKE_MATCH_1})
    list(APPEND faults "${CMAKE_MATCH_1}: named, but there is no such file")
  endif()
endforeach()
foreach(path ${sources})
  if(path MATCHES "${EDGE}")
    continue()
  endif()
  set(skip "")
  foreach(entry ${NAMED})
    if(entry MATCHES "^([^|]+)\\|([A-Za-z_][A-Za-z0-9_]*)$" AND CMAKE_MATCH_1 STREQUAL path)
      set(cls ${CMAKE_MATCH_2})
      count_calls(${path} ${cls} n)
      if(n_named EQUAL 0)
        list(APPEND faults "${path}: named as calling ${cls}::getInstance(), it calls none: its named entry goes")
      endif()
      list(APPEND skip ${cls})
    endif()
  endforeach()
  count_calls(${path} "${skip}" n)
  if(n GREATER 0)
    list(APPEND counted "${path}|${n}")
    list(APPEND listed "  \"${path}|${n}\"")
  endif()
endforeach()

if(LIST)
  list(JOIN listed "\n" text)
  message("${text}")
  return()
endif()

foreach(c ${counted})
  string(REGEX MATCH "^(.+)\\|([0-9]+)$" _ "${c}")
  list(APPEND faults "${CMAKE_MATCH_1}: ${CMAKE_MATCH_2} getInstance() calls: use what the caller holds")
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "getInstance() is reached outside the module edges "
                      "(*Module.cpp, AppMobile.cpp, main.cpp) beyond the NAMED table:\n  ${text}")
endif()
