# Fails when code that ships (app/, engine/ but testing/, game/, server/, tools/) includes test-only
# code: engine/testing/ or anything under tests/. Run as
#   cmake -DSOURCE_DIR=<repository> -P TestCodeStaysInTests.cmake
file(GLOB_RECURSE shipped RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
  ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
  ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
  ${SOURCE_DIR}/server/*.h ${SOURCE_DIR}/server/*.cpp
  ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)
list(FILTER shipped EXCLUDE REGEX "^engine/testing/")
set(found "")
foreach(file ${shipped})
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](engine/testing/|tests/)")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(APPEND found "\n  ${file}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Shipped code includes test-only code:${found}")
endif()
