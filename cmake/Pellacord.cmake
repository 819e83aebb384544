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

# pellacord_library(Name [DEPS lib...])
# A static library of every .cpp/.c file in the calling folder (not recursive).
function(pellacord_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB _hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_srcs} ${_hdrs})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads)
endfunction()

# pellacord_tests(Name [DEPS lib...])
# One GoogleTest program of every .cpp file in the calling folder, registered with CTest.
function(pellacord_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
