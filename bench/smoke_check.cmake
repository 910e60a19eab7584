# A benchmark's smoke run: the program BENCH run with --smoke and ARGS (a ;-list). It
# fails when the program fails or crashes, when a benchmark reports an error, or when a
# comparison's ratio lines are missing: every comparison prints one of each sight,
#     ratio first-<program>/<baseline> ...   and   ratio repeat-<program>/<baseline> ...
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
