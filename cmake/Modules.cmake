# engine_module(NAME [DEPS targets...]): a static library engine_NAME from the .cpp files of
# the current directory (recursively). Include paths are rooted at src/ so code writes
# #include "platform/core/GameObject.h".
function(engine_module name)
  cmake_parse_arguments(PM "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(engine_${name} STATIC ${srcs})
    target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(engine_${name} PRIVATE ${PRANK_WARNINGS})
    target_link_libraries(engine_${name} PUBLIC ${PM_DEPS} PRIVATE ${PM_PRIVATE_DEPS})
  else()
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(engine_${name} INTERFACE ${PM_DEPS})
  endif()
endfunction()

# prank_add_directories(BASE DIR...): adds BASE/DIR for each DIR. A listed directory without its
# CMakeLists.txt stops the configure step, so a moved or deleted folder cannot quietly drop its
# targets (and with them its tests) from the build.
function(prank_add_directories base)
  foreach(d IN LISTS ARGN)
    cmake_path(SET dir NORMALIZE ${CMAKE_CURRENT_SOURCE_DIR}/${base}/${d})
    if(NOT EXISTS ${dir}/CMakeLists.txt)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
      file(RELATIVE_PATH list_file ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
      message(FATAL_ERROR "${rel}/CMakeLists.txt not found: ${list_file} lists the module '${d}', "
        "but its directory is missing")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# prank_game_module(NAME DIRS dir... [DEPS ...]): a game library game_NAME from the .cpp files of
# the listed directories under the current one. A listed directory that is missing or holds no
# source stops the configure step.
function(prank_game_module name)
  cmake_parse_arguments(PM "" "" "DIRS;DEPS" ${ARGN})
  if(NOT PM_DIRS)
    message(FATAL_ERROR "prank_game_module(${name}): no DIRS given")
  endif()
  set(srcs)
  foreach(d IN LISTS PM_DIRS)
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${d})
    file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT IS_DIRECTORY ${dir} OR NOT dir_srcs)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
      message(FATAL_ERROR "game_${name}: ${rel} is missing or holds no .cpp file")
    endif()
    list(APPEND srcs ${dir_srcs})
  endforeach()
  add_library(game_${name} STATIC ${srcs})
  target_include_directories(game_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(game_${name} PRIVATE ${PRANK_WARNINGS})
  target_link_libraries(game_${name} PUBLIC ${PM_DEPS})
endfunction()

# prank_test(NAME [DEPS ...]): a GoogleTest executable test_NAME from the .cpp files of the
# current directory; every TEST becomes a ctest case, and the process state is reset after each.
include(GoogleTest)
function(prank_test name)
  cmake_parse_arguments(PT "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/ResetBetweenTests.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/SanitizerDefaults.cpp)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(test_${name} PRIVATE ${PRANK_WARNINGS})
  target_link_libraries(test_${name} PRIVATE ${PT_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE PRANK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;PRANK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
