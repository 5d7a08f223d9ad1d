# The engine under src/platform knows no game: none of this game's words may appear in any of its
# files, code, comments or build scripts alike. Game content lives in src/content and the game's
# own directories. Run as: cmake -DENGINE_DIR=<dir> -P EngineKnowsNoGame.cmake
set(game_words teacher boss student pupil monkey classroom chapter bees lightning prank
    diaper eraser busted)

if(NOT IS_DIRECTORY "${ENGINE_DIR}")
  message(FATAL_ERROR "EngineKnowsNoGame: '${ENGINE_DIR}' is not a directory")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false "${ENGINE_DIR}/*")
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "EngineKnowsNoGame: no files under '${ENGINE_DIR}'")
endif()

set(found "")
foreach(f IN LISTS files)
  file(READ "${f}" text)
  string(TOLOWER "${text}" text)
  foreach(word IN LISTS game_words)
    string(FIND "${text}" "${word}" at)
    if(at GREATER_EQUAL 0)
      # The line of the first hit, for the message.
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks line)
      math(EXPR line "${line} + 1")
      file(RELATIVE_PATH rel "${ENGINE_DIR}" "${f}")
      string(APPEND found "\n  ${rel}:${line}: '${word}'")
    endif()
  endforeach()
endforeach()

if(found)
  message(FATAL_ERROR "The engine names the game:${found}")
endif()
message(STATUS "EngineKnowsNoGame: ${count} files, none names the game")
