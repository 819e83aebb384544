# Shared build settings and the helpers every folder's CMakeLists.txt uses.

# Code includes headers by their folder: "Handle/KernelObject.h", "FaynAppFramework/Common.h",
# "Veltrix/Thread.h".
include_directories(
  ${PROJECT_SOURCE_DIR}/Tesmora/Sources
  ${PROJECT_SOURCE_DIR}/src
  ${PROJECT_SOURCE_DIR}/platform)

add_compile_options(-Wall -Wextra -ffp-contract=off)
add_compile_definitions(_FILE_OFFSET_BITS=64)

if(PELLACORD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(PELLACORD_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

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

# The libraries of the tree. Libraries of one layer may call each other freely (static libraries, linked
# as a group), so each library links every other library of its layer and of the layers under it; a name
# whose folder does not exist yet is skipped.
set(PELLACORD_TESMORA_LIBS
  TesmoraSystem TesmoraHandle TesmoraMemory TesmoraThreads TesmoraModule TesmoraFiles TesmoraRegistry
  TesmoraProcesses TesmoraEvents TesmoraWindow TesmoraInput TesmoraCursor CACHE INTERNAL "")
set(PELLACORD_PLATFORM_LIBS Veltrix Bass CACHE INTERNAL "")
set(PELLACORD_FRAMEWORK_LIBS
  FaynAppFramework OmbLib PakLib BorlLib ImageLib AELib PIL CACHE INTERNAL "")

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)

function(_pellacord_layer_deps name out)
  set(_all ${PELLACORD_TESMORA_LIBS})
  list(FIND PELLACORD_TESMORA_LIBS ${name} _in_tesmora)
  if(_in_tesmora EQUAL -1)
    list(APPEND _all ${PELLACORD_PLATFORM_LIBS})
    list(FIND PELLACORD_PLATFORM_LIBS ${name} _in_platform)
    if(_in_platform EQUAL -1)
      list(APPEND _all ${PELLACORD_FRAMEWORK_LIBS})
    endif()
  endif()
  list(REMOVE_ITEM _all ${name})
  set(_deps "")
  foreach(_d IN LISTS _all)
    list(APPEND _deps "$<TARGET_NAME_IF_EXISTS:${_d}>")
  endforeach()
  set(${out} ${_deps} PARENT_SCOPE)
endfunction()

# pellacord_library(Name [DEPS extra...])
# A static library of every .cpp/.c file in the calling folder (not recursive). It links the other
# libraries of its layer and those under it, plus the extra dependencies given.
function(pellacord_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB _hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _srcs)
    set(_empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_empty} "// ${name} has no sources yet.\n")
    set(_srcs ${_empty})
  endif()
  add_library(${name} STATIC ${_srcs} ${_hdrs})
  _pellacord_layer_deps(${name} _deps)
  target_link_libraries(${name} PUBLIC ${_deps} ${ARG_DEPS} Threads::Threads ${CMAKE_DL_LIBS})
  set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# pellacord_tests(Name DEPS lib...)
# One GoogleTest program of every .cpp file in the calling folder, registered with CTest.
function(pellacord_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    PELLACORD_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PELLACORD_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set(_props ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  if(ARG_LABELS)
    list(APPEND _props LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${_props})
endfunction()
