# Shared target helpers. Sources are globbed per folder so that adding a file
# needs no edit to a CMakeLists shared with other areas.

set(PLX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-missing-field-initializers)
if(PLX_WERROR)
  list(APPEND PLX_WARNINGS -Werror)
endif()

# plx_library(NAME DIR dir [DEPS ...] [PUBLIC_INCLUDE dir])
# A static library built from every .cpp under DIR. Headers are included as
# "<Framework>/<Header>.h" relative to the include root.
function(plx_library name)
  cmake_parse_arguments(A "" "DIR;INCLUDE_ROOT" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${A_DIR}/*.cpp" "${A_DIR}/*.c")
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS "${A_DIR}/*.h")
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${A_INCLUDE_ROOT}")
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC "${A_INCLUDE_ROOT}")
  target_compile_options(${name} PRIVATE ${PLX_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# plx_test(NAME DIR dir DEPS ...): one GoogleTest binary per area.
function(plx_test name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${A_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${PLX_WARNINGS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${A_DEPS} plx_testsupport plx_buildpaths GTest::gmock GTest::gtest)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  # The sanitizer build reads its leak suppressions from here; other builds ignore it.
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
                       ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endfunction()
