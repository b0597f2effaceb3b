# A test program links the whole system statically: with sanitizers and debug
# information one link takes up to 3 GB, and as many links at once as there
# are cores run a machine out of memory. Under Ninja the compiles and the
# links run in pools sized from the memory free when the build is configured
# (scripts/configure does that at every run of the scripts); QV_COMPILE_JOBS
# and QV_LINK_JOBS fix them by hand. Other generators get no pools.
set(QV_COMPILE_JOBS "" CACHE STRING "compiles at once under Ninja (empty: from the free memory)")
set(QV_LINK_JOBS "" CACHE STRING "links at once under Ninja (empty: from the free memory)")

if(CMAKE_GENERATOR MATCHES "Ninja")
  # Measured with GCC 12 and ld.bfd: a compile takes 0.2 to 1.3 GB (the long
  # ones the most, so they are the ones running together), a link of a test
  # program up to 3 GB (30 s) with sanitizers and debug information, 0.25 GB without.
  if(QV_SANITIZE OR QV_FUZZ OR CMAKE_BUILD_TYPE MATCHES "Deb")
    set(compile_mb 800)
    set(link_mb 3000)
  else()
    set(compile_mb 600)
    set(link_mb 500)
  endif()
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  set(free_mb "")
  if(EXISTS /proc/meminfo)
    file(STRINGS /proc/meminfo available REGEX "^MemAvailable:")
    string(REGEX MATCH "[0-9]+" available_kb "${available}")
    if(available_kb)
      math(EXPR free_mb "${available_kb} / 1024")
    endif()
  endif()
  set(compiles ${cores})
  set(links ${cores})
  if(free_mb)
    # Room for one link first, the compiles in what is left, then as many
    # links beside them as still fit; always at least one of each.
    math(EXPR compiles "(${free_mb} - ${link_mb}) / ${compile_mb}")
    if(compiles GREATER cores)
      set(compiles ${cores})
    elseif(compiles LESS 1)
      set(compiles 1)
    endif()
    math(EXPR links "(${free_mb} - ${compiles} * ${compile_mb}) / ${link_mb}")
    if(links GREATER cores)
      set(links ${cores})
    elseif(links LESS 1)
      set(links 1)
    endif()
  endif()
  if(QV_COMPILE_JOBS)
    set(compiles ${QV_COMPILE_JOBS})
  endif()
  if(QV_LINK_JOBS)
    set(links ${QV_LINK_JOBS})
  endif()
  set_property(GLOBAL PROPERTY JOB_POOLS qv_compile=${compiles} qv_link=${links})
  set(CMAKE_JOB_POOL_COMPILE qv_compile)
  set(CMAKE_JOB_POOL_LINK qv_link)
  message(STATUS "Ninja pools: ${compiles} compiles and ${links} links at once (${free_mb} MB free)")
endif()
