# sky_library(name [DEPS lib...] [EXCLUDE glob...])
# One static library from every .cpp file of the calling folder (not its
# subfolders).
function(sky_library name)
  cmake_parse_arguments(SL "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(pattern ${SL_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${SL_DEPS})
  else()
    # A folder whose modules are still to come.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${SL_DEPS})
  endif()
endfunction()

# sky_program(name source...)
# One of the suite's installed programs (the seven and the set-up tools).
# Outside the sanitizer and fuzzing builds the C++ run-time library is
# linked into it: loading and relocating the shared one cost every run a
# few milliseconds, more than a short table takes.
function(sky_program name)
  add_executable(${name} ${ARGN})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT SKY_SANITIZE AND NOT SKY_FUZZ)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# sky_unit_tests(DEPS lib...)
# One GoogleTest executable per *_test.cpp file of the calling folder.
function(sky_unit_tests)
  cmake_parse_arguments(ST "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" folder "${folder}")
  foreach(src ${tests})
    get_filename_component(base ${src} NAME_WE)
    set(exe test_${base})
    # A module name tested in two folders: the later one is named after its
    # folder too.
    if(TARGET ${exe})
      set(exe test_${folder}_${base})
    endif()
    add_executable(${exe} ${src})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${exe} PRIVATE ${ST_DEPS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${exe} PRIVATE
      SKY_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      SKY_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# sky_golden_test(NAME name EXPECT file [STATUS n] [STDIN file] [WORKDIR dir]
#                 [FAKETIME "2026-12-13 20:00:00"] [TZ zone] [FILES out=expected ...]
#                 COMMAND prog args...)
# Runs a built program and compares its whole standard output (and any
# files it writes) byte for byte with checked expectations. FAKETIME fixes
# the clock at that moment of the clock zone TZ (else the TZ the tests run
# in, else UTC; the moment may name its own zone, "2026-07-15 21:30 UTC").
function(sky_golden_test)
  cmake_parse_arguments(G "" "NAME;EXPECT;STATUS;STDIN;FAKETIME;TZ" "FILES;COMMAND" ${ARGN})
  if(NOT DEFINED G_STATUS)
    set(G_STATUS 0)
  endif()
  set(args --expect ${G_EXPECT} --status ${G_STATUS})
  if(G_STDIN)
    list(APPEND args --stdin ${G_STDIN})
  endif()
  if(G_FAKETIME)
    list(APPEND args --faketime "${G_FAKETIME}")
  endif()
  if(G_TZ)
    list(APPEND args --tz ${G_TZ})
  endif()
  foreach(pair ${G_FILES})
    list(APPEND args --file ${pair})
  endforeach()
  add_test(NAME ${G_NAME}
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/golden.sh ${args} -- ${G_COMMAND})
endfunction()

# sky_case_fields("a|b|c" var_a var_b var_c)
# Splits one line of a test's case table at "|" into the named variables,
# in order (a table of cases: name, then what the case needs).
function(sky_case_fields case)
  string(REPLACE "|" ";" parts "${case}")
  set(index 0)
  foreach(var ${ARGN})
    list(GET parts ${index} value)
    set(${var} "${value}" PARENT_SCOPE)
    math(EXPR index "${index} + 1")
  endforeach()
endfunction()
