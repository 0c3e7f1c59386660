# Helpers shared by every folder of the project.

set(RIFFOLO_WARNINGS -Wall -Wextra)
# A member that hides a base class's virtual of the same name is almost always a mistake.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-Woverloaded-virtual RIFFOLO_HAS_WOVERLOADED_VIRTUAL)
if(RIFFOLO_HAS_WOVERLOADED_VIRTUAL)
  list(APPEND RIFFOLO_WARNINGS -Woverloaded-virtual)
endif()

# riffolo_add_library(<name> [DEPS <targets>...])
# One static library from every .cpp below the calling folder.
function(riffolo_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${RIFFOLO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} riffolo_juce)
endfunction()

# riffolo_add_test(<name> LABEL <unit|gui|audio|net> [BUNDLE] [SERIAL] SOURCES <files>... [DEPS <targets>...])
# One GoogleTest binary; its tests are listed when ctest runs so GUI binaries are read under Xvfb.
# BUNDLE: the tests read the build's bundle (with the generated pictures) instead of resources/.
# SERIAL: no other test runs beside them (tests that need the display's keyboard focus).
# SERIAL_TESTS <gtest filter>: only the matching tests run alone (tests that move the display's one
# pointer, which every test on the display shares).
function(riffolo_add_test name)
  cmake_parse_arguments(ARG "BUNDLE;SERIAL" "LABEL;SERIAL_TESTS" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RIFFOLO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} riffolo_test_main GTest::gtest GTest::gmock)
  set(environment "RIFFOLO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_BUNDLE)
    set(environment "RIFFOLO_RESOURCE_DIR=${RIFFOLO_BUNDLE_DIR}")
    add_dependencies(${name} riffolo_resources riffolo_bundle_images riffolo_shortcut_list_pdf)
  endif()
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  set(filter "*")
  if(ARG_SERIAL_TESTS)
    set(filter "-${ARG_SERIAL_TESTS}")
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${ARG_SERIAL_TESTS}"
      PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${environment}" RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_FILTER "${filter}"
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${environment}" RUN_SERIAL ${serial})
endfunction()

# riffolo_add_benchmark(<name> SOURCES <files>... [DEPS <targets>...])
function(riffolo_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${RIFFOLO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
