# What `cmake --install` puts into a prefix for host applications:
#   lib/                    the library's static archives (the system's tiers, the core library's
#                           and the platform stand-ins'), and lib/cmake/PlexoraUI with the package
#                           (find_package(PlexoraUI CONFIG): the target PlexoraUI::PlexoraUI)
#   lib/pkgconfig/plexora-ui.pc
#   include/PlexoraUI/      the headers a host includes and the tree's headers they include
#   share/PlexoraUI/        the resources the library reads at run time ("bundle") and the
#                           embedded sample application ("sample-app")
# Nothing installed names a path of the build machine: the package finds itself from where it
# was installed, and so do the programs built against it.
include(CMakePackageConfigHelpers)

set(PLX_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/PlexoraUI")

# The modules' registrations must all reach a host's link: an archive linked whole.
add_library(plexora_modules_archive STATIC ${CMAKE_SOURCE_DIR}/src/Modules/BuiltModules.cpp)
set_target_properties(plexora_modules_archive PROPERTIES OUTPUT_NAME plexora_modules EXPORT_NAME plexora_modules)
target_compile_options(plexora_modules_archive PRIVATE ${PLX_WARNINGS})
target_link_libraries(plexora_modules_archive PUBLIC plexora_screens)

# Every library of the tree the whole links, found from its link interface, so a new one is
# installed without an edit here.
function(plx_collect_libraries out)
  set(seen "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending name)
    if(NOT TARGET ${name} OR name IN_LIST seen)
      continue()
    endif()
    get_target_property(imported ${name} IMPORTED)
    if(imported)
      continue()
    endif()
    list(APPEND seen ${name})
    get_target_property(links ${name} INTERFACE_LINK_LIBRARIES)
    get_target_property(private ${name} LINK_LIBRARIES)
    foreach(link IN LISTS links private)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      string(REGEX REPLACE "^\\$<BUILD_INTERFACE:(.*)>$" "\\1" link "${link}")
      if(link AND NOT link MATCHES "^\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()
plx_collect_libraries(plx_installed_libraries plexora_modules_archive)
list(REMOVE_ITEM plx_installed_libraries plx_buildpaths)

install(TARGETS ${plx_installed_libraries} EXPORT PlexoraUITargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${PLX_INSTALL_INCLUDEDIR})
install(EXPORT PlexoraUITargets NAMESPACE PlexoraUI:: DESTINATION ${PLX_INSTALL_CMAKEDIR})

execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/sdk-headers.py ${CMAKE_SOURCE_DIR}
                OUTPUT_VARIABLE plx_sdk_headers RESULT_VARIABLE plx_sdk_headers_result)
if(NOT plx_sdk_headers_result EQUAL 0)
  message(FATAL_ERROR "scripts/sdk-headers.py failed: the installed headers are unknown")
endif()
string(REPLACE "\n" ";" plx_sdk_headers "${plx_sdk_headers}")
foreach(line IN LISTS plx_sdk_headers)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE " " ";" parts "${line}")
  list(GET parts 0 root)
  list(GET parts 1 header)
  get_filename_component(folder "${header}" DIRECTORY)
  install(FILES ${CMAKE_SOURCE_DIR}/${root}/${header} DESTINATION ${PLX_INSTALL_INCLUDEDIR}/${folder})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/sdk-headers.py)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/bundle ${CMAKE_SOURCE_DIR}/resources/sample-app
        DESTINATION ${PLX_INSTALL_DATADIR})

# A build with the sanitizers needs their runtimes in every program it links into.
string(REGEX MATCHALL "-fsanitize=[^ ]+" PLX_PACKAGE_LINK_OPTIONS "${CMAKE_EXE_LINKER_FLAGS}")
list(JOIN PLX_PACKAGE_LINK_OPTIONS ";" PLX_PACKAGE_LINK_OPTIONS)

configure_package_config_file(cmake/package/PlexoraUIConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/package/PlexoraUIConfig.cmake
                              INSTALL_DESTINATION ${PLX_INSTALL_CMAKEDIR}
                              PATH_VARS PLX_INSTALL_INCLUDEDIR PLX_INSTALL_DATADIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/PlexoraUIConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/PlexoraUIConfig.cmake
              ${CMAKE_BINARY_DIR}/package/PlexoraUIConfigVersion.cmake
              cmake/package/PlexoraUIResources.cpp
        DESTINATION ${PLX_INSTALL_CMAKEDIR})

# pkg-config: the archives in link order, the modules' linked whole, the Debian libraries
# through Requires.private; a host names the resources folder itself (variable resourcesdir).
set(plx_pc_libs "-Wl,--whole-archive -lplexora_modules -Wl,--no-whole-archive -Wl,--start-group")
foreach(name IN LISTS plx_installed_libraries)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "STATIC_LIBRARY" AND NOT name STREQUAL "plexora_modules_archive")
    get_target_property(output ${name} OUTPUT_NAME)
    if(NOT output)
      set(output ${name})
    endif()
    string(APPEND plx_pc_libs " -l${output}")
  endif()
endforeach()
string(APPEND plx_pc_libs " -Wl,--end-group -ltinygltf -lphonenumber -lprotobuf")
foreach(option IN LISTS PLX_PACKAGE_LINK_OPTIONS)
  string(APPEND plx_pc_libs " ${option}")
endforeach()
configure_file(cmake/package/plexora-ui.pc.in ${CMAKE_BINARY_DIR}/package/plexora-ui.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/plexora-ui.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Debug information names the folder each object was compiled in, a path of this machine:
# installed archives go without it (a host that debugs into the library builds it itself).
install(CODE "
  file(GLOB plx_archives \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/libpl*.a\")
  foreach(archive IN LISTS plx_archives)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\${archive}\" RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR \"cannot strip the debug information of \${archive}\")
    endif()
  endforeach()
")
