# rd_library(<name> SOURCES ... [DEPS ...])
# One static library per source folder; DEPS are its public link dependencies, so the
# dependency graph of the build is the architecture of the program.
function(rd_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# rd_test(<name> LABEL <label>... SOURCES ... [DEPS ...] [ALSO <label> <suite filter>...])
# One GoogleTest executable per test folder; every discovered test carries the labels. ALSO takes
# pairs of a label and a GoogleTest filter (for example "Cents*:Leaves*"): the tests that match
# the filter carry that label too, so one executable serves several labels without more links.
function(rd_test name)
  cmake_parse_arguments(ARG "" "" "LABEL;SOURCES;DEPS;ALSO" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} rd_testsupport GTest::gmock GTest::gtest)
  set(env "QT_QPA_PLATFORM=offscreen;RD_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data_files")
  set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${labels_file} "")
  # The labels are set once the tests are discovered: a list cannot pass through the discovery's
  # PROPERTIES. CTest reads the include files in order, so this one runs after the discovery's.
  macro(rd_discover list filter labels)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      ${filter}
      TEST_LIST ${list}
      PROPERTIES ENVIRONMENT "${env}")
    file(APPEND ${labels_file}
         "foreach(t IN LISTS ${list})\n"
         "  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"${labels}\")\n"
         "endforeach()\n")
  endmacro()
  set(others "")
  set(index 0)
  while(ARG_ALSO)
    list(POP_FRONT ARG_ALSO also_label also_filter)
    math(EXPR index "${index} + 1")
    rd_discover(${name}_ALSO${index}_TESTS "TEST_FILTER;${also_filter}" "${ARG_LABEL};${also_label}")
    list(APPEND others ${also_filter})
  endwhile()
  if(others)
    list(JOIN others ":" others)
    rd_discover(${name}_TESTS "TEST_FILTER;-${others}" "${ARG_LABEL}")
  else()
    rd_discover(${name}_TESTS "" "${ARG_LABEL}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
endfunction()

# rd_bench(<name> SOURCES ... [DEPS ...])
function(rd_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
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
