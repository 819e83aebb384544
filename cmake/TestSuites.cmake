# Writes one CTest entry per test suite of a test program: CTest runs this script (through the program's
# include file) before the tests, when the program is newer than the entries it wrote last time.
#
#   cmake -D PROGRAM=... -D WORKING_DIRECTORY=... -D ENTRIES_FILE=... [-D ENVIRONMENT=...] [-D LABELS=...]
#         -P TestSuites.cmake
#
# A suite's tests run in one process (`--gtest_filter=SUITE.*`): starting a sanitizer program costs more
# than most of its tests, so one process per test would spend most of the run starting programs.
# ENVIRONMENT (NAME=VALUE;...) and LABELS are set on every entry.
foreach(aVariable PROGRAM WORKING_DIRECTORY ENTRIES_FILE)
  if(NOT DEFINED ${aVariable})
    message(FATAL_ERROR "TestSuites.cmake: ${aVariable} is not set")
  endif()
endforeach()

execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT 120
  RESULT_VARIABLE aStatus
  OUTPUT_VARIABLE aListing
  ERROR_VARIABLE anErrors)
if(NOT aStatus EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${aStatus}):\n${aListing}\n${anErrors}")
endif()

# A suite's line starts the line ("Suite.", maybe "  # TypeParam = ..." after it); its tests' lines are
# indented. A program's own messages before the listing have no trailing dot and are passed over.
string(REPLACE ";" "\\;" aListing "${aListing}")
string(REPLACE "\n" ";" aLines "${aListing}")
set(aSuites)
foreach(aLine IN LISTS aLines)
  if(aLine MATCHES "^([^ #][^ ]*)\\.( |$)")
    list(APPEND aSuites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES aSuites)

set(aText "# Written by cmake/TestSuites.cmake from ${PROGRAM} --gtest_list_tests.\n")
foreach(aSuite IN LISTS aSuites)
  string(APPEND aText "add_test([==[${aSuite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${aSuite}.*]==])\n")
  string(APPEND aText "set_tests_properties([==[${aSuite}]==] PROPERTIES WORKING_DIRECTORY "
                      "[==[${WORKING_DIRECTORY}]==]")
  if(ENVIRONMENT)
    string(APPEND aText " ENVIRONMENT [==[${ENVIRONMENT}]==]")
  endif()
  if(LABELS)
    string(APPEND aText " LABELS [==[${LABELS}]==]")
  endif()
  string(APPEND aText ")\n")
endforeach()
if(NOT aSuites)
  string(APPEND aText "add_test([==[${PROGRAM}_HAS_NO_TESTS]==] [==[${PROGRAM}_HAS_NO_TESTS]==])\n")
endif()
# Written beside and renamed, so an interrupted run never leaves half a file.
file(WRITE "${ENTRIES_FILE}.new" "${aText}")
file(RENAME "${ENTRIES_FILE}.new" "${ENTRIES_FILE}")
