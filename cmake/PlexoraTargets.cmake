# Shared target helpers. Sources are globbed per folder so that adding a file
# needs no edit to a CMakeLists shared with other areas.

set(PLX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-missing-field-initializers)
if(PLX_WERROR)
  list(APPEND PLX_WARNINGS -Werror)
endif()

# Unity build: each target compiles its sources in batches, so the standard and third-party
# headers a batch shares are parsed once. A batch ends before any source whose path hashes
# into the lowest 1/PLX_UNITY_BATCH_SIZE of the hash range (and after twice that many sources at
# most), so adding a file changes only the batch it joins, or splits one: two files that
# compiled apart never meet in one batch because a third was added. File-local names
# (anonymous namespaces, statics) that clash within a batch are mended by naming the helper
# after its file's subject, or the file is left out with the source property
# SKIP_UNITY_BUILD_INCLUSION. GCC's -Wsubobject-linkage treats every batched source as a
# header and flags each class holding a file-local type, so the non-unity build checks it.
option(PLX_UNITY_BUILD "Compile the project's targets in batches of sources" OFF)
set(PLX_UNITY_BATCH_SIZE 8 CACHE STRING "Mean number of sources per unity batch")
# Test files carry more generic helper names (fixtures, case tables), so their batches are smaller.
set(PLX_UNITY_TEST_BATCH_SIZE 4 CACHE STRING "Mean number of test sources per unity batch")

# plx_unity_batches(NAME SIZE): batches of SIZE sources on average, bounded by path hashes.
function(plx_unity_batches name size)
  get_target_property(srcs ${name} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|c)$")
  list(SORT srcs)
  math(EXPR threshold "256 / ${size}")
  math(EXPR longest "2 * ${size}")
  set(batch 0)
  set(count 0)
  foreach(src IN LISTS srcs)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${src}")
    string(MD5 hash "${rel}")
    string(SUBSTRING "${hash}" 0 2 byte)
    math(EXPR byte "0x${byte}")
    if(count GREATER 0 AND (byte LESS threshold OR count GREATER_EQUAL longest))
      math(EXPR batch "${batch} + 1")
      set(count 0)
    endif()
    set_property(SOURCE "${src}" PROPERTY UNITY_GROUP "batch${batch}")
    math(EXPR count "${count} + 1")
  endforeach()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

function(plx_build_settings name size)
  target_compile_options(${name} PRIVATE ${PLX_WARNINGS})
  if(PLX_UNITY_BUILD)
    plx_unity_batches(${name} ${size})
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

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
  plx_build_settings(${name} ${PLX_UNITY_BATCH_SIZE})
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
  plx_build_settings(${name} ${PLX_UNITY_TEST_BATCH_SIZE})
  # GoogleTest first in every batch, so that no test file's using-directive (a project
  # namespace with its own "testing") changes how the framework's headers read.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_CODE_BEFORE_INCLUDE "#include <gmock/gmock.h>")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${A_DEPS} plx_testsupport plx_buildpaths GTest::gmock GTest::gtest)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  # The sanitizer build reads its leak suppressions from here; other builds ignore it.
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
                       ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endfunction()
