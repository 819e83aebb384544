# Shared build settings and the helpers every folder's CMakeLists.txt uses.

# Code includes headers by their folder: "Handle/KernelObject.h", "FaynAppFramework/Common.h",
# "Veltrix/Thread.h".
include_directories(
  ${PROJECT_SOURCE_DIR}/Tesmora/Sources
  ${PROJECT_SOURCE_DIR}/src
  ${PROJECT_SOURCE_DIR}/platform)

add_compile_options(-Wall -Wextra -ffp-contract=off)
# GCC 12's optimiser reports overlapping copies inside std::string's own assign and insert that cannot
# happen (a fault of that release, gone in the next); only its optimised builds are told to keep quiet.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
add_compile_definitions(_FILE_OFFSET_BITS=64)

# The sanitizer builds keep line tables only (-g1): their reports still name files and lines, and the
# build is an eighth cheaper than with full debugging information.
# The libraries, the game and the tools are optimised lightly (-O1) there: the checked programs then run in
# about two thirds of the time, and the reports still give files and lines; the test programs' own code is
# not (CMakeLists.txt).
if(PELLACORD_SANITIZE)
  add_compile_options(-O1 -fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=address,undefined)
  # Its programs are not position independent: each of the checks' static records holds pointers, millions
  # in all, which a position-independent program relocates at every start (most of a second, mostly page
  # faults), and the tests start programs thousands of times. The optimised game keeps its randomised base.
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
endif()
if(PELLACORD_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=thread)
endif()

# mold links the large sanitizer programs several times faster than the default linker.
find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  add_link_options(-fuse-ld=mold)
endif()

# Programs export their own functions, so that a call-stack trace names them (the walker reads the
# dynamic symbol tables; no debugging library is loaded).
set(CMAKE_ENABLE_EXPORTS ON)

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

macro(pellacord_add_folders pattern)
  file(GLOB _pc_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${pattern})
  list(SORT _pc_dirs)
  foreach(_pc_dir IN LISTS _pc_dirs)
    if(IS_DIRECTORY ${_pc_dir} AND EXISTS ${_pc_dir}/CMakeLists.txt)
      add_subdirectory(${_pc_dir})
    endif()
  endforeach()
endmacro()

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)

# pellacord_library(Name [RECURSIVE] [DEPS lib...] [PRIVATE lib...] [PRECOMPILE header...])
# A static library of every .cpp/.c file in the calling folder (with RECURSIVE, in its subfolders too).
# DEPS names the project libraries whose headers this library's code includes; they are public, so a
# user of this library gets them too. PRIVATE names system libraries that only this library's own
# sources call (SDL2, ICU, ...): their include paths stay off the compile lines of the layers above.
# PRECOMPILE names the headers most of the library's files include; with PELLACORD_PCH they are parsed once
# for the whole library.
function(pellacord_library name)
  cmake_parse_arguments(ARG "RECURSIVE" "" "DEPS;PRIVATE;PRECOMPILE" ${ARGN})
  if(ARG_RECURSIVE)
    set(_glob GLOB_RECURSE)
  else()
    set(_glob GLOB)
  endif()
  file(${_glob} _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(${_glob} _hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _srcs)
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_empty} "// ${name} has no sources yet.\n")
    set(_srcs ${_empty})
  endif()
  add_library(${name} STATIC ${_srcs} ${_hdrs})
  # Most of a library file's compile is parsing the headers it shares with its neighbours: eight files to a
  # unit parse them once.
  # A fuzz target links instrumented copies of single library files ahead of their library: a unit holding
  # the same file beside others it needs would define its symbols twice, so fuzz builds compile file by file.
  if(PELLACORD_UNITY_LIBRARIES AND NOT PELLACORD_FUZZ)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PELLACORD_UNITY_BATCH})
  endif()
  if(PELLACORD_PCH AND ARG_PRECOMPILE)
    foreach(_header IN LISTS ARG_PRECOMPILE)
      target_precompile_headers(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${_header}>")
    endforeach()
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads ${CMAKE_DL_LIBS})
  if(ARG_PRIVATE)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE})
  endif()
endfunction()

# pellacord_tests(Name DEPS lib... [THREAD_TESTS file.cpp...])
# One GoogleTest program of every .cpp file in the calling folder, registered with CTest. THREAD_TESTS names
# the files that hold the tests ./test.sh runs again under ThreadSanitizer: a ThreadSanitizer build makes
# the program of those files only.
function(pellacord_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS;THREAD_TESTS" ${ARGN})
  find_package(GTest REQUIRED)
  if(PELLACORD_TSAN AND ARG_THREAD_TESTS)
    list(TRANSFORM ARG_THREAD_TESTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE _srcs)
  else()
    file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_executable(${name} ${_srcs})
  # Test files share most of their headers, and parsing and instantiating those is most of a test file's
  # compile: compiled eight to a unit they cost less than half the compiler time.
  if(PELLACORD_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} PellacordTestSupport GTest::gtest GTest::gmock
                        GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    PELLACORD_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PELLACORD_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  # One CTest entry per test suite, listed from the program when CTest starts and the program is newer
  # than its last listing (cmake/TestSuites.cmake).
  set(_dir ${CMAKE_CURRENT_BINARY_DIR})
  set(_entries "${_dir}/${name}_suites.cmake")
  file(GENERATE OUTPUT "${_dir}/${name}_include.cmake" CONTENT
"if(EXISTS \"$<TARGET_FILE:${name}>\")
  if(NOT EXISTS \"${_entries}\" OR \"$<TARGET_FILE:${name}>\" IS_NEWER_THAN \"${_entries}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DPROGRAM=$<TARGET_FILE:${name}>\"
                            \"-DWORKING_DIRECTORY=${_dir}\" \"-DENTRIES_FILE=${_entries}\"
                            \"-DENVIRONMENT=SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy\"
                            \"-DLABELS=${ARG_LABELS}\" -P \"${PROJECT_SOURCE_DIR}/cmake/TestSuites.cmake\"
                    RESULT_VARIABLE _status)
    if(NOT _status EQUAL 0)
      message(FATAL_ERROR \"Cannot list the tests of ${name}\")
    endif()
  endif()
  include(\"${_entries}\")
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_dir}/${name}_include.cmake")
endfunction()
