include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# rd_library(<name> SOURCES ... [DEPS ...])
# One static library per source folder; DEPS are its public link dependencies, so the
# dependency graph of the build is the architecture of the program. Each library takes the
# layer of its folder (Layers.cmake).
function(rd_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  rd_layer_of("${folder}" layer)
  if(layer LESS 0)
    message(FATAL_ERROR "src/${folder}: its first folder is not in the order of Layers.cmake")
  endif()
  set_target_properties(${name} PROPERTIES RD_LAYER ${layer} RD_FOLDER src/${folder})
  set_property(GLOBAL APPEND PROPERTY RD_LIBRARIES ${name})
endfunction()

# Refuses, once every library is declared, a library that links one of a later layer.
function(rd_check_layers)
  get_property(libraries GLOBAL PROPERTY RD_LIBRARIES)
  set(wrong "")
  foreach(library IN LISTS libraries)
    get_target_property(layer ${library} RD_LAYER)
    get_target_property(deps ${library} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      if(NOT dep IN_LIST libraries)
        continue()
      endif()
      get_target_property(depLayer ${dep} RD_LAYER)
      if(depLayer GREATER layer)
        get_target_property(folder ${library} RD_FOLDER)
        get_target_property(depFolder ${dep} RD_FOLDER)
        string(APPEND wrong "\n  ${library} (${folder}) -> ${dep} (${depFolder})")
      endif()
    endforeach()
  endforeach()
  if(wrong)
    message(FATAL_ERROR "Libraries that link a later layer (cmake/Layers.cmake):${wrong}")
  endif()
endfunction()

# Test and benchmark code is built without optimisation in a Debug build: the sanitizers check
# it just as well at -O0, at about half the compile time, while the program's own libraries keep
# the build's optimisation level.
function(rd_unoptimized_in_debug name)
  target_compile_options(${name} PRIVATE $<$<CONFIG:Debug>:-O0>)
endfunction()

# The test executables share one precompiled header, made once by rd_testsupport, of GoogleTest
# and the standard headers most tests parse. It names only system headers, so it is the same in
# every checkout and the compiler cache serves it, and the objects built on it, to a clone in
# another folder. GCC takes a precompiled header only when it was made with the same code model:
# Qt's targets ask for -fPIC, so every test object is built with -fPIC, like the support library.
set(RD_TEST_PCH_HEADERS
    <gtest/gtest.h> <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <fstream> <functional> <map> <memory> <optional> <set> <sstream> <string> <string_view>
    <utility> <variant> <vector>)
function(rd_test_code name)
  if(name STREQUAL "rd_testsupport")
    target_precompile_headers(${name} PRIVATE ${RD_TEST_PCH_HEADERS})
  else()
    target_precompile_headers(${name} REUSE_FROM rd_testsupport)
  endif()
  target_compile_options(${name} PRIVATE -fPIC)
  rd_unoptimized_in_debug(${name})
endfunction()

# rd_test(<name> LABEL <label>... SOURCES ... [DEPS ...] [ALSO <label> <suite filter>...])
# One GoogleTest executable per test folder; every discovered test carries the labels. ALSO takes
# pairs of a label and a GoogleTest filter (for example "Cents*:Leaves*"): the tests that match
# the filter carry that label too, so one executable serves several labels without more links.
# A label written "one,two" gives both: the filters must not overlap, or a test would run twice.
function(rd_test name)
  cmake_parse_arguments(ARG "" "" "LABEL;SOURCES;DEPS;ALSO" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} rd_testsupport GTest::gmock GTest::gtest)
  rd_test_code(${name})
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
    string(REPLACE "," ";" also_label "${also_label}")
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
  rd_unoptimized_in_debug(${name})
endfunction()

# rd_add_leaf_folders([FIRST <folder>...])
# Adds every leaf folder below the current one that holds a CMakeLists.txt, in a stable order;
# the FIRST folders come before the others.
function(rd_add_leaf_folders)
  cmake_parse_arguments(ARG "" "" "FIRST" ${ARGN})
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  set(folders ${ARG_FIRST})
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    if(NOT d IN_LIST ARG_FIRST)
      list(APPEND folders ${d})
    endif()
  endforeach()
  foreach(d ${folders})
    add_subdirectory(${d})
  endforeach()
endfunction()
