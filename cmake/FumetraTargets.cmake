# Helpers shared by every folder's CMakeLists.txt.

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
endfunction()

# fumetra_add_gtest(<name> SOURCES <files...> LIBS <targets...> [LABELS ...]): one GoogleTest
# executable registered with CTest. Tests find the staged installation through
# FUMETRA_STAGE_DIR and the source tree through FUMETRA_SOURCE_DIR.
function(fumetra_add_gtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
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
  set(label_property)
  if(ARG_LABELS)
    set(label_property LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ${label_property}
               ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endfunction()
