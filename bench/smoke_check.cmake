# A benchmark's smoke run: the program BENCH run with --smoke and ARGS (a ;-list). It
# fails when the program fails or crashes, when a benchmark reports an error (among
# them a program output short of the baseline's pages, or an input that did not open),
# or when a comparison's ratio lines are missing: every comparison prints one of each
# sight,
#     ratio first-<program>/<baseline> ...   and   ratio repeat-<program>/<baseline> ...
# With NOT_BORING=DIR it runs the benchmark on a folder DIR of files named .BOR that are
# no boring logs (made here: random bytes, notes, an empty file and, with SOIL_TABLE,
# another kind's document) and passes only when the benchmark fails naming each of them.
if(NOT_BORING)
  file(REMOVE_RECURSE ${NOT_BORING})
  file(MAKE_DIRECTORY ${NOT_BORING})
  execute_process(COMMAND head -c 4096 /dev/urandom OUTPUT_FILE ${NOT_BORING}/random.bor RESULT_VARIABLE made)
  if(NOT made STREQUAL "0")
    message(FATAL_ERROR "cannot write random bytes into ${NOT_BORING}/random.bor")
  endif()
  file(WRITE ${NOT_BORING}/notes.bor "Site visit notes\r\nNo boring was drilled here.\r\n")
  file(WRITE ${NOT_BORING}/empty.BOR "")
  set(names random.bor notes.bor empty.BOR)
  if(SOIL_TABLE)
    configure_file(${SOIL_TABLE} ${NOT_BORING}/soil-table.bor COPYONLY)
    list(APPEND names soil-table.bor)
  endif()
  execute_process(COMMAND ${BENCH} --smoke --bor-dir=${NOT_BORING}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}")
  message("${err}")
  if(rc STREQUAL "0")
    message(FATAL_ERROR "${BENCH} measured files that are no boring logs")
  endif()
  foreach(name ${names})
    string(FIND "${out}${err}" "${NOT_BORING}/${name} could not be opened" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${BENCH} failed without saying that ${name} did not open")
    endif()
  endforeach()
  return()
endif()

execute_process(COMMAND ${BENCH} --smoke ${ARGS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(err)
  message("${err}")
endif()
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${BENCH} ended with ${rc}")
endif()
if(out MATCHES "ERROR OCCURRED" OR out MATCHES "benchmark failed")
  message(FATAL_ERROR "a benchmark of ${BENCH} reported an error")
endif()
string(REGEX MATCHALL "ratio first-[^\n]*" firsts "${out}")
string(REGEX MATCHALL "ratio repeat-[^\n]*" repeats "${out}")
list(LENGTH firsts nfirst)
list(LENGTH repeats nrepeat)
if(nfirst EQUAL 0 OR NOT nfirst EQUAL nrepeat)
  message(FATAL_ERROR "${BENCH} printed ${nfirst} first-sight and ${nrepeat} repeat ratio lines")
endif()
