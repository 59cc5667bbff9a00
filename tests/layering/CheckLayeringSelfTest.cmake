# Runs CheckLayering.cmake over the fixtures: the clean tree passes, and in the broken tree every
# offending include is reported and nothing else.
#
#   cmake -DFIXTURES=<tests/fixtures/layering> -P CheckLayeringSelfTest.cmake
cmake_minimum_required(VERSION 3.25)

set(check "${CMAKE_CURRENT_LIST_DIR}/CheckLayering.cmake")

function(run_check tree result_variable output_variable)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${FIXTURES}/${tree} -P "${check}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_variable} "${result}" PARENT_SCOPE)
  set(${output_variable} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")

run_check(clean result output)
if(NOT result EQUAL 0)
  string(APPEND failures "the clean tree was refused:\n${output}\n")
endif()

run_check(broken result output)
if(result EQUAL 0)
  string(APPEND failures "the broken tree passed:\n${output}\n")
endif()
# Each offending include of the broken tree, as "<file>: ...<header>".
set(expected
  "engine/core/Uses_Game.h: engine/ includes game/: #include \"game/frame/GameConst.h\""
  "engine/core/Uses_Game.h: engine/ includes game/: #  include <game/save/Model_UserInfo.h>"
  "engine/render/Relative.cpp: engine/ includes game/: #include \"../../game/story/PlotScript.h\""
  "game/net/Libraries.cpp: game/ includes a library the engine wraps: #include <SDL.h>"
  "game/net/Libraries.cpp: game/ includes a library the engine wraps: #include \"SDL_mixer.h\""
  "game/net/Libraries.cpp: game/ includes a library the engine wraps: #include <SDL2/SDL_ttf.h>"
  "game/net/Libraries.cpp: game/ includes a library the engine wraps: #include <curl/curl.h>"
  "game/net/Libraries.cpp: game/ includes a library the engine wraps: #include <openssl/evp.h>"
  "game/net/Libraries.cpp: game/ includes a library the engine wraps: #include <boost/asio.hpp>"
  "game/story/Physics.h: game/ includes a library the engine wraps: #include <box2d/box2d.h>")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND failures "not reported: ${line}\n")
  endif()
endforeach()
list(LENGTH expected expected_count)
if(NOT output MATCHES "${expected_count} include\\(s\\) break the layers")
  string(APPEND failures "expected exactly ${expected_count} offending includes:\n${output}\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message("The layering check passes the clean tree and reports the ${expected_count} includes of the broken one")
