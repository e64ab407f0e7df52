# Shared target helpers. Sources are globbed per folder so that adding a file
# needs no edit to a CMakeLists shared with other areas.

# GCC's local-only shadowing check has no clang counterpart (clang's -Wshadow also flags members
# and globals), and libstdc++ 12's stable_sort calls its own deprecated get_temporary_buffer,
# silenced for GCC only: clang leaves out the first and deprecation warnings, which GCC still
# reports for the project's own code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(PLX_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
      -Woverloaded-virtual -Wno-missing-field-initializers)
else()
  set(PLX_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
      -Wno-missing-field-initializers -Wno-deprecated-declarations)
endif()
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
# The batch files are ours, not CMake's: they include their sources by paths relative to the
# batch file, so two checkouts (a fresh CI clone, another worktree) write the same batch files
# and the compiler cache serves one from the other.
option(PLX_UNITY_BUILD "Compile the project's targets in batches of sources" OFF)
# Plain variables, not cache entries: every build folder, old or new, must batch as CI does.
set(PLX_UNITY_BATCH_SIZE 32)  # mean number of sources per batch
# Test files carry more generic helper names (fixtures, case tables), so their batches are smaller.
# Doubling both sizes (8 and 4, then 16 and 8) cut the compile CPU time of the screens tier and
# of the tests by about a fifth, then a cold CI build by a tenth; doubling the tests' again (16 to
# 32) cut their compile CPU time by an eighth more: a screen test batch spends more of its time
# making the inline functions and templates its files share than on their own code.
set(PLX_UNITY_TEST_BATCH_SIZE 32)

# A batch of a program's (screen tests) compiles in up to 4 GB, a library's in up to 2 GB (sanitizers, -O0):
# however many jobs the build is given, the batches compiled at once are bounded by the machine's
# memory, so a cold build with a job per core does not run it out.
cmake_host_system_information(RESULT plx_memory_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR plx_test_compiles "${plx_memory_mb} / 6144")
math(EXPR plx_library_compiles "${plx_memory_mb} / 4096")
foreach(count plx_test_compiles plx_library_compiles)
  if(${count} LESS 1)
    set(${count} 1)
  endif()
endforeach()
set_property(GLOBAL PROPERTY JOB_POOLS plx_test_batches=${plx_test_compiles}
                                       plx_library_batches=${plx_library_compiles})

option(PLX_OPTIMISE_PLATFORM "Optimise the platform stand-ins even when the rest is built with -O0" OFF)

# Writes FILE only when CONTENT differs, so an unchanged batch is not rebuilt after reconfiguring.
function(plx_write_if_changed file content)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${content}")
endfunction()

# plx_map_included_sources(NAME DIR): the sources a file of DIR (in the build folder) includes by
# its relative path are named from the checkout's root, not through DIR: "src/X.cpp", never
# "src/plexora_base.unity/../../../src/X.cpp" (see the prefix maps in CMakeLists.txt).
function(plx_map_included_sources name dir)
  file(RELATIVE_PATH up "${dir}" "${CMAKE_SOURCE_DIR}")
  file(RELATIVE_PATH from_build "${CMAKE_BINARY_DIR}" "${dir}")
  string(REGEX REPLACE "/$" "" up "${up}")
  target_compile_options(${name} PRIVATE "-ffile-prefix-map=${dir}/${up}/=" "-ffile-prefix-map=${from_build}/${up}/=")
endfunction()

# plx_unity_batches(NAME SIZE [PREAMBLE text]): batches of SIZE sources on average, bounded by
# path hashes; PREAMBLE opens every batch file.
function(plx_unity_batches name size)
  cmake_parse_arguments(A "" "PREAMBLE" "" ${ARGN})
  get_target_property(srcs ${name} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|c)$")
  list(SORT srcs)
  math(EXPR threshold "256 / ${size}")
  math(EXPR longest "2 * ${size}")
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${name}.unity")
  set(batches "")
  set(current "")
  foreach(src IN LISTS srcs)
    get_source_file_property(skip "${src}" SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${src}")
    string(MD5 hash "${rel}")
    string(SUBSTRING "${hash}" 0 2 byte)
    math(EXPR byte "0x${byte}")
    list(LENGTH current count)
    if(count GREATER 0 AND (byte LESS threshold OR count GREATER_EQUAL longest))
      list(JOIN current "|" joined)
      list(APPEND batches "${joined}")
      set(current "")
    endif()
    list(APPEND current "${src}")
  endforeach()
  if(current)
    list(JOIN current "|" joined)
    list(APPEND batches "${joined}")
  endif()
  set(index 0)
  foreach(batch IN LISTS batches)
    string(REPLACE "|" ";" members "${batch}")
    list(LENGTH members count)
    if(count LESS 2)
      continue()  # a lone source compiles as itself
    endif()
    set(content "// Generated: one unity batch of ${name}.\n")
    if(A_PREAMBLE)
      string(APPEND content "${A_PREAMBLE}\n")
    endif()
    foreach(src IN LISTS members)
      file(RELATIVE_PATH rel "${dir}" "${src}")
      string(APPEND content "#include \"${rel}\"\n")
    endforeach()
    set(file "${dir}/batch${index}.cpp")
    plx_write_if_changed("${file}" "${content}")
    set_source_files_properties(${members} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${name} PRIVATE "${file}")
    math(EXPR index "${index} + 1")
  endforeach()
  plx_map_included_sources(${name} "${dir}")
endfunction()

function(plx_build_settings name size)
  target_compile_options(${name} PRIVATE ${PLX_WARNINGS})
  if(PLX_UNITY_BUILD)
    plx_unity_batches(${name} ${size} ${ARGN})
    get_target_property(type ${name} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set_property(TARGET ${name} PROPERTY JOB_POOL_COMPILE plx_test_batches)
    else()
      set_property(TARGET ${name} PROPERTY JOB_POOL_COMPILE plx_library_batches)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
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
    target_include_directories(${name} INTERFACE "$<BUILD_INTERFACE:${A_INCLUDE_ROOT}>"
                                                "$<INSTALL_INTERFACE:${PLX_INSTALL_INCLUDEDIR}>")
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC "$<BUILD_INTERFACE:${A_INCLUDE_ROOT}>"
                                             "$<INSTALL_INTERFACE:${PLX_INSTALL_INCLUDEDIR}>")
  plx_build_settings(${name} ${PLX_UNITY_BATCH_SIZE})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# plx_test(NAME DIR dir DEPS ... [SUPPORT lib] [SHARDS n [SHARD_VARIABLE var]]): one GoogleTest binary
# per area. SUPPORT is
# the test support it links (plx_testsupport unless told): the platform's programs take the small
# plx_testbase, so a build of one of them alone (the thread-sanitizer rotation) skips the core.
# SHARDS runs a long program as n CTest entries, NAME_shard1 … NAME_shardn, each GoogleTest's share
# of its tests: they run beside each other, and each stays far from its time-out on a small machine.
# With SHARD_VARIABLE the program shares its work itself, told "K/n" in that variable instead.
# ${NAME}_runs (in the caller's scope) lists the entries, for properties set on all of them.
function(plx_test name)
  cmake_parse_arguments(A "" "DIR;SUPPORT;SHARDS;SHARD_VARIABLE" "DEPS" ${ARGN})
  if(NOT A_SUPPORT)
    set(A_SUPPORT plx_testsupport)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${A_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # GoogleTest first in every batch, so that no test file's using-directive (a project
  # namespace with its own "testing") changes how the framework's headers read.
  plx_build_settings(${name} ${PLX_UNITY_TEST_BATCH_SIZE} PREAMBLE "#include <gmock/gmock.h>")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${A_DEPS} ${A_SUPPORT} plx_buildpaths GTest::gmock GTest::gtest)
  set(runs ${name})
  if(A_SHARDS)
    set(runs)
    foreach(index RANGE 1 ${A_SHARDS})
      list(APPEND runs ${name}_shard${index})
    endforeach()
  endif()
  set(index 0)
  foreach(run IN LISTS runs)
    add_test(NAME ${run} COMMAND ${name} --gtest_brief=1)
    # The sanitizer build reads its leak suppressions from here; other builds ignore it. The full
    # run is the UTC one whatever zone the machine's environment names (the *_tz_* runs add others).
    set_tests_properties(${run} PROPERTIES TIMEOUT 600
                         ENVIRONMENT "TZ=UTC;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
    # Kept apart from ENVIRONMENT, which callers set again for a program's own variables.
    math(EXPR shard "${index} + 1")
    if(A_SHARD_VARIABLE)
      set_tests_properties(${run} PROPERTIES ENVIRONMENT_MODIFICATION "${A_SHARD_VARIABLE}=set:${shard}/${A_SHARDS}")
    elseif(A_SHARDS)
      set_tests_properties(${run} PROPERTIES ENVIRONMENT_MODIFICATION
                           "GTEST_TOTAL_SHARDS=set:${A_SHARDS};GTEST_SHARD_INDEX=set:${index}")
    endif()
    set(index ${shard})
  endforeach()
  set(${name}_runs ${runs} PARENT_SCOPE)
endfunction()
