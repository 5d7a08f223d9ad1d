# The browser build (emscripten, WebAssembly + WebGL2), configured by scripts/web. The libraries
# were built from Debian's sources into PRANK_WEB_PREFIX; header-only ones were copied there. Here
# find_package and pkg-config are pointed at that prefix, the vendored Recast is compiled, and the
# program becomes a page (deferred to the end of the configure step, once every target exists).
set(PRANK_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the browser build's libraries")
if(NOT IS_DIRECTORY "${PRANK_WEB_PREFIX}/include")
  message(FATAL_ERROR "PRANK_WEB_PREFIX='${PRANK_WEB_PREFIX}' holds no libraries: build with scripts/web")
endif()

# Exceptions are caught (bad data files, a thread that cannot start): with WebAssembly's own
# exception handling, not the JS one, which sends every call that may throw out to a JS trampoline
# and back (no inlining across it). With SIMD as well, the chapter frame takes about a tenth less.
# Every library that throws or catches must be built the same way (scripts/web keeps those apart
# in wasm-eh/). The routines' symmetric transfer needs tail calls. The toolchain's
# libc++ names its coroutine header experimental.
add_compile_options(-fwasm-exceptions -msimd128 -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -msimd128 -mtail-call -sALLOW_MEMORY_GROWTH=1)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
include_directories(SYSTEM ${PRANK_WEB_PREFIX}/include)

# Tests and benchmarks run under node; its own fetch() would be taken for the wasm file's loader,
# and the toolchain's default flag for it is one today's node refuses.
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING "Runs the wasm programs" FORCE)

set(ENV{PKG_CONFIG_LIBDIR} "${PRANK_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${PRANK_WEB_PREFIX}")

# find_package(NAME) reads these first: the packages' own files from the prefix, or a target for
# the header-only ones.
function(prank_web_package name body)
  string(TOLOWER ${name} lower)
  file(WRITE "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${lower}-config.cmake" "${body}\n")
endfunction()
prank_web_package(SDL2 "include(${PRANK_WEB_PREFIX}/lib/cmake/SDL2/SDL2Config.cmake)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()")
prank_web_package(GTest "include(${PRANK_WEB_PREFIX}/wasm-eh/lib/cmake/GTest/GTestConfig.cmake)")
prank_web_package(benchmark "include(${PRANK_WEB_PREFIX}/wasm-eh/lib/cmake/benchmark/benchmarkConfig.cmake)")
prank_web_package(glm "if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
endif()")
prank_web_package(nlohmann_json "if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
endif()")

# Recast, Detour and DetourCrowd from third_party/ (nothing to install: 30 files, built here).
file(GLOB PRANK_RECAST_SOURCES ${CMAKE_SOURCE_DIR}/third_party/recastnavigation/*/Source/*.cpp)
add_library(prank_recast STATIC ${PRANK_RECAST_SOURCES})
set(ENGINE_RECAST_INCLUDE_DIR
    ${CMAKE_SOURCE_DIR}/third_party/recastnavigation/Recast/Include
    ${CMAKE_SOURCE_DIR}/third_party/recastnavigation/Detour/Include
    ${CMAKE_SOURCE_DIR}/third_party/recastnavigation/DetourCrowd/Include)
target_include_directories(prank_recast SYSTEM PUBLIC ${ENGINE_RECAST_INCLUDE_DIR})
set(ENGINE_RECAST_LIB prank_recast)
set(ENGINE_DETOUR_LIB prank_recast)
set(ENGINE_DETOUR_CROWD_LIB prank_recast)

# The engine's unit tests that need no GL, and the chapter benchmark, run under node with the real
# file system (the tests read assets/ from the source tree).
set(PRANK_WEB_NODE_TESTS core store services audio physics nav anim tween input ui render)

function(prank_web_targets)
  set(web ${CMAKE_SOURCE_DIR}/src/app/web)
  set(sync ${CMAKE_SOURCE_DIR}/src/platform/store/web/DataDirectorySync.js)
  set(fonts /usr/share/fonts/truetype/dejavu)
  set_target_properties(prankgame PROPERTIES
    OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site
    LINK_DEPENDS "${web}/shell.html;${web}/GamePage.js;${sync}")
  target_link_options(prankgame PRIVATE
    -sMINIFY_HTML=0 -lidbfs.js
    # SDL2's audio resumes the page's audio context on the first click or key; its JS functions
    # are named with a $, so they come from a file rather than through the shell.
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','ENV','ccall']"
    "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${sync}" "SHELL:--pre-js ${web}/GamePage.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  add_custom_target(prankgame_site DEPENDS prankgame)
  # Whatever links the renderer gets WebGL2, the browser's GLES 3.0.
  target_link_options(engine_render INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

  set(node_targets bench_classroom)
  foreach(m IN LISTS PRANK_WEB_NODE_TESTS)
    list(APPEND node_targets test_${m})
  endforeach()
  set(tests)
  foreach(t IN LISTS node_targets)
    if(TARGET ${t})
      target_link_options(${t} PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1
        "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/tests/support/web/NodeEnvironment.js")
      list(APPEND tests ${t})
    endif()
  endforeach()
  add_custom_target(web_tests DEPENDS ${tests})
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL prank_web_targets)
