# Helpers shared by every folder's CMakeLists.txt.

# The file version every staged program and library carries (an ELF note read by
# GetVersaoArquivo): the project version, with 0 for parts it does not give.
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    set(version_${part} 0)
  else()
    set(version_${part} ${PROJECT_VERSION_${part}})
  endif()
endforeach()
set(FUMETRA_VERSION_MAJOR ${version_MAJOR})
set(FUMETRA_VERSION_MINOR ${version_MINOR})
set(FUMETRA_VERSION_RELEASE ${version_PATCH})
set(FUMETRA_VERSION_BUILD ${version_TWEAK})
set(FUMETRA_VERSION_NOTE_SOURCE ${CMAKE_BINARY_DIR}/generated/fumetra_version_note.c)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version_note.c.in ${FUMETRA_VERSION_NOTE_SOURCE} @ONLY)

# fumetra_add_version_note(<target>): the target carries the file version.
function(fumetra_add_version_note target)
  target_sources(${target} PRIVATE ${FUMETRA_VERSION_NOTE_SOURCE})
endfunction()

# The plug-ins' export list, derived from the boundary header's declarations: exactly the 34
# functions marked FUMETRA_PLUGIN_API.
file(READ ${CMAKE_SOURCE_DIR}/shared/boundary/fumetra_plugin.h boundary_header)
string(REGEX MATCHALL "FUMETRA_PLUGIN_API [A-Za-z_0-9]+ [A-Za-z]+\\(" plugin_declarations "${boundary_header}")
set(plugin_exports)
foreach(declaration ${plugin_declarations})
  string(REGEX REPLACE "^FUMETRA_PLUGIN_API [A-Za-z_0-9]+ ([A-Za-z]+)\\($" "\\1" name "${declaration}")
  string(APPEND plugin_exports "    ${name};\n")
endforeach()
list(LENGTH plugin_declarations plugin_export_count)
if(NOT plugin_export_count EQUAL 34)
  message(FATAL_ERROR "the boundary header declares ${plugin_export_count} plug-in exports, not 34")
endif()
set(FUMETRA_PLUGIN_EXPORT_MAP ${CMAKE_BINARY_DIR}/generated/fumetra_plugin.map)
file(CONFIGURE OUTPUT ${FUMETRA_PLUGIN_EXPORT_MAP} CONTENT "{\n  global:\n${plugin_exports}  local:\n    *;\n};\n")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/shared/boundary/fumetra_plugin.h)

# fumetra_stage_executable(<target> [SUBDIR <dir>]): the executable is built straight into the
# staged installation (a real file, not a link: the program finds its installation folder from
# its own real path).
function(fumetra_stage_executable target)
  cmake_parse_arguments(ARG "" "SUBDIR" "" ${ARGN})
  if(NOT ARG_SUBDIR)
    set(ARG_SUBDIR bin)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FUMETRA_STAGE_DIR}/${ARG_SUBDIR})
  add_dependencies(${target} stage_installation)
  fumetra_add_version_note(${target})
endfunction()

# fumetra_stage_library(<target> SUBDIR <dir> [NAME <file name without .so>]): a shared library
# built into the staged installation under <dir>, named <NAME>.so (no lib prefix).
function(fumetra_stage_library target)
  cmake_parse_arguments(ARG "" "SUBDIR;NAME" "" ${ARGN})
  if(NOT ARG_NAME)
    set(ARG_NAME ${target})
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${ARG_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${FUMETRA_STAGE_DIR}/${ARG_SUBDIR})
  add_dependencies(${target} stage_installation)
  fumetra_add_version_note(${target})
endfunction()

# fumetra_plugin_code(<target>): code compiled for a plug-in: hidden visibility, no unique global
# symbols.
function(fumetra_plugin_code target)
  set_target_properties(${target} PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-fno-gnu-unique>)
endfunction()

# fumetra_add_plugin(<Name> SOURCES <files...> [LIBS <targets...>] [OUTPUT_DIRECTORY <dir>]):
# a regulation plug-in, built as <Name>.so into the staged installation's library folder (or
# into OUTPUT_DIRECTORY, for test plug-ins). It exports exactly the 34 functions of the boundary
# header and nothing else: hidden visibility, the static libraries' symbols kept local, no
# undefined symbols left to the host, and no unique global symbols (which would keep the library
# loaded after dlclose). Static libraries linked into a plug-in are compiled with
# -fno-gnu-unique as well (fumetra_shared is).
function(fumetra_add_plugin name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name} LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
    fumetra_add_version_note(${name})
  else()
    fumetra_stage_library(${name} SUBDIR library)
  endif()
  fumetra_plugin_code(${name})
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${FUMETRA_PLUGIN_EXPORT_MAP})
  target_link_options(${name} PRIVATE
    -Wl,--no-undefined
    -Wl,--exclude-libs,ALL
    -Wl,--version-script=${FUMETRA_PLUGIN_EXPORT_MAP})
endfunction()

# Tests are started through env(1) with their variables: `cmake -E env` costs some 80 ms of CPU more
# per start, and a test run starts over a thousand test processes.
find_program(FUMETRA_ENV_PROGRAM env REQUIRED)

# fumetra_add_gtest(<name> SOURCES <files...> LIBS <targets...> [LABELS ...] [ENVIRONMENT VAR=value...]
#                   [TIMING <gtest filter>]):
# one GoogleTest executable registered with CTest. Tests find the staged installation through
# FUMETRA_STAGE_DIR and the source tree through FUMETRA_SOURCE_DIR. The tests that TIMING selects
# ("*" for all) run on the real clock with bounds on waits or durations: they carry the label
# `timing` and run alone (RUN_SERIAL), so that parallel tests do not take their time, and first (a
# high COST, until CTest has measured the costs), so that the parallel tests are not held back for
# each of them in turn.
function(fumetra_add_gtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT;TIMING" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT FUMETRA_BUILD_TESTS)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main fumetra_testsupport)
  target_compile_definitions(${name} PRIVATE
    FUMETRA_STAGE_DIR="${FUMETRA_STAGE_DIR}"
    FUMETRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    FUMETRA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(${name} stage_installation)
  # The test environment. Test discovery splits a list-valued ENVIRONMENT property into separate
  # properties (only the first variable would reach the test), so every test is started through
  # env with all the variables instead. Freed memory waits in a 64 MB quarantine (256 MB by default)
  # before it is used again: far more than any test frees between a free and a late use, and the
  # window and report tests, which free many screen-sized images, no longer fault in fresh pages for
  # every one of them (a tenth of their time).
  set(launcher ${FUMETRA_ENV_PROGRAM}
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:quarantine_size_mb=64"
    "UBSAN_OPTIONS=print_stacktrace=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp"
    ${ARG_ENVIRONMENT})
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
  set(label_property)
  if(ARG_LABELS)
    set(label_property LABELS "${ARG_LABELS}")
  endif()
  if(ARG_TIMING)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      TEST_FILTER "${ARG_TIMING}"
      PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "timing;${ARG_LABELS}" RUN_SERIAL TRUE COST 1000)
  endif()
  if(NOT ARG_TIMING STREQUAL "*")
    set(filter)
    if(ARG_TIMING)
      set(filter TEST_FILTER "-${ARG_TIMING}")
    endif()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      ${filter}
      PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${label_property})
  endif()
endfunction()
