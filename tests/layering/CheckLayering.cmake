# Checks the include rules of the layers over a source tree:
#   - engine/ never includes game/;
#   - game/ never includes SDL, curl, OpenSSL, Boost or Box2D headers (the engine wraps them).
#
#   cmake -DROOT=<source tree> -P CheckLayering.cmake
#
# Prints one line per offending include, "<file>: <rule>: <include line>", and fails when there is one,
# or when the tree holds no source file under engine/ or game/ (a wrong ROOT must not pass).
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "CheckLayering.cmake: give the source tree as -DROOT=<folder>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]")
set(game_header "[<\"]([.][.]/)*game/")
set(library_header "[<\"](SDL[A-Za-z0-9_]*[.]h|SDL2/|curl/|openssl/|boost/|[Bb]ox2[Dd]/)")

set(checked 0)
set(broken 0)

# check(FOLDER HEADER_REGEX RULE): every include line of the folder's sources against one rule.
macro(check folder header rule)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
    "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.hpp" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.cc"
    "${ROOT}/${folder}/*.inl" "${ROOT}/${folder}/*.ipp")
  list(SORT sources)
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${source}" includes REGEX "${include_line}")
    foreach(line IN LISTS includes)
      if(line MATCHES "${header}")
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        string(STRIP "${line}" line)
        message("${shown}: ${rule}: ${line}")
        math(EXPR broken "${broken} + 1")
      endif()
    endforeach()
  endforeach()
endmacro()

check(engine "${game_header}" "engine/ includes game/")
check(game "${library_header}" "game/ includes a library the engine wraps")

if(checked EQUAL 0)
  message(FATAL_ERROR "No source file under ${ROOT}/engine or ${ROOT}/game")
endif()
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) break the layers (checked ${checked} files)")
endif()
message("The layers hold: ${checked} files checked")
