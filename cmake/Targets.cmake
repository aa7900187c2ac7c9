# rd_library(<name> SOURCES ... [DEPS ...])
# One static library per source folder; DEPS are its public link dependencies, so the
# dependency graph of the build is the architecture of the program.
function(rd_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# rd_test(<name> LABEL <label>... SOURCES ... [DEPS ...] [ALSO <label> <suite filter>])
# One GoogleTest executable per test folder; every discovered test carries the labels. With ALSO,
# the tests that match the GoogleTest filter (for example "Cents*:Leaves*") carry one more label,
# so one executable serves a second label without a second link.
function(rd_test name)
  cmake_parse_arguments(ARG "" "" "LABEL;SOURCES;DEPS;ALSO" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} rd_testsupport GTest::gmock GTest::gtest)
  set(env "QT_QPA_PLATFORM=offscreen;RD_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data_files")
  set(groups ${name}_TESTS)
  set(${name}_TESTS_labels "${ARG_LABEL}")
  set(filter "")
  if(ARG_ALSO)
    list(GET ARG_ALSO 0 also_label)
    list(GET ARG_ALSO 1 also_filter)
    set(filter TEST_FILTER "-${also_filter}")
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "${also_filter}"
      TEST_LIST ${name}_ALSO_TESTS
      PROPERTIES ENVIRONMENT "${env}")
    list(APPEND groups ${name}_ALSO_TESTS)
    set(${name}_ALSO_TESTS_labels "${ARG_LABEL};${also_label}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    ${filter}
    TEST_LIST ${name}_TESTS
    PROPERTIES ENVIRONMENT "${env}")
  # The labels are set once the tests are discovered: a list cannot pass through the discovery's
  # PROPERTIES. CTest reads the include files in order, so this one runs after the discovery's.
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${labels_file} "")
  foreach(group ${groups})
    file(APPEND ${labels_file}
         "foreach(t IN LISTS ${group})\n"
         "  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${${group}_labels}\")\n"
         "endforeach()\n")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()

# rd_bench(<name> SOURCES ... [DEPS ...])
function(rd_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every leaf folder below `dir` that holds a CMakeLists.txt, in a stable order.
function(rd_add_leaf_folders)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()
