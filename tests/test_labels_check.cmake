# Every test carries a label (its binary's name): `make sanitize
# SANITIZE_TARGETS=<binary>` selects a binary's tests by it, and a test
# without one is never run there.
#   cmake -DCTEST=<ctest> -DBUILD=<build folder> -P test_labels_check.cmake
cmake_minimum_required(VERSION 3.25)

# The names of the tests `ctest -N` lists with these arguments.
function(listed_tests out)
  execute_process(COMMAND ${CTEST} -N ${ARGN} WORKING_DIRECTORY ${BUILD}
    OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests (${listed})")
  endif()
  string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" lines "${listing}")
  list(TRANSFORM lines REPLACE "Test +#[0-9]+: " "")
  set(${out} ${lines} PARENT_SCOPE)
endfunction()

listed_tests(all)
listed_tests(labelled -L .)
list(LENGTH all count)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest listed no tests")
endif()
list(REMOVE_ITEM all ${labelled})
# A binary not built yet stands in with a test of its own.
list(FILTER all EXCLUDE REGEX "_NOT_BUILT")
if(all)
  list(JOIN all "\n  " lines)
  message(FATAL_ERROR "tests without a label:\n  ${lines}")
endif()
message(STATUS "${count} tests, each with its label")
