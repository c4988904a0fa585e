# One place for what every subsystem's build shares: warnings, sources and tests.

# Strict warnings for our own code; consumers of our targets do not inherit them.
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wno-unused-parameter
  $<$<BOOL:${WARNINGS_AS_ERRORS}>:-Werror>)

# The sources of the current folder (not its tests/ nor its bench/), in name order.
function(subsystem_sources out)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(SORT srcs)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# A static, position-independent library of the current folder's sources.
# The toolbox and the verification core are compiled into each shared library that links them.
function(add_subsystem_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  subsystem_sources(srcs)
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE project_warnings)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# The folder every test program is started from. A test writes only under a temporary folder of
# its own (the programs' main makes one the working folder): the folder is emptied before the tests
# and must still be empty after them, or the check fails and names what was written. It is also
# read-only, which stops a write at once where the tests do not run as root.
set(TESTS_WORKING_FOLDER ${PROJECT_BINARY_DIR}/tests_working_folder)
file(MAKE_DIRECTORY ${TESTS_WORKING_FOLDER})
function(add_tests_working_folder_check)
  foreach(step empty untouched)
    add_test(NAME tests_working_folder_${step}
      COMMAND ${CMAKE_COMMAND} -DFOLDER=${TESTS_WORKING_FOLDER} -DSTEP=${step}
              -P ${PROJECT_SOURCE_DIR}/cmake/tests_working_folder.cmake)
  endforeach()
  set_tests_properties(tests_working_folder_empty PROPERTIES FIXTURES_SETUP tests_working_folder)
  set_tests_properties(tests_working_folder_untouched PROPERTIES FIXTURES_CLEANUP tests_working_folder)
endfunction()

# Registers the tests of a GoogleTest executable with ctest, started from the tests' working folder.
function(register_tests target)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${TESTS_WORKING_FOLDER} DISCOVERY_TIMEOUT 120
    PROPERTIES FIXTURES_REQUIRED tests_working_folder
               ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()

# One GoogleTest executable of the current folder's tests/*.cpp, registered with ctest.
function(add_subsystem_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT srcs)
    return()
  endif()
  list(SORT srcs)
  add_executable(${name}_tests ${srcs})
  target_link_libraries(${name}_tests PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock test_main project_warnings)
  # The tests' own sources run little code and take most of a debug build's time: unoptimised in
  # a debug build, they compile in about half the time; the code they test keeps its flags.
  target_compile_options(${name}_tests PRIVATE $<$<CONFIG:Debug>:-O0>)
  target_compile_definitions(${name}_tests PRIVATE
    TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
    PROJECT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  register_tests(${name}_tests)
endfunction()

# One Google Benchmark executable per bench/*.cpp of the current folder (built, not run by the tests).
function(add_subsystem_benchmarks)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  if(NOT BUILD_BENCHMARKS)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${srcs})
    get_filename_component(base ${src} NAME_WE)
    add_executable(${base} ${src})
    target_link_libraries(${base} PRIVATE ${ARG_LIBS} benchmark::benchmark project_warnings)
  endforeach()
endfunction()

# A link-time check that the given targets' sources agree on every name they share: they are
# linked as one shared library through GCC's link-time optimiser, whose one-definition-rule check
# fails the build on two different types of one name (and on other mismatched definitions). Its
# objects are compiled apart from the build's own, unoptimised, without sanitizers or debug
# information, and hold only the optimiser's form: about a fifth of a sanitised compile's time.
# The library exports nothing, so that the optimiser drops what nothing reaches before making code.
function(add_odr_check name)
  cmake_parse_arguments(ARG "" "" "TARGETS" ${ARGN})
  if(NOT ODR_CHECK OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(srcs "")
  foreach(t ${ARG_TARGETS})
    get_target_property(s ${t} SOURCES)
    list(APPEND srcs ${s})
  endforeach()
  add_library(${name} SHARED ${srcs})
  # Neither the sanitizers nor the build's other options: only what the check needs.
  set_target_properties(${name} PROPERTIES COMPILE_OPTIONS "" LINK_OPTIONS ""
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  foreach(t ${ARG_TARGETS})
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${t},COMPILE_DEFINITIONS>)
  endforeach()
  target_compile_options(${name} PRIVATE -O0 -g0 -flto -fno-fat-lto-objects)
  target_link_options(${name} PRIVATE -flto=auto -O0 -Werror=odr -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/odr_check.map)
endfunction()
