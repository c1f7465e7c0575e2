# Test helpers shared by every folder: GoogleTest under CTest, and fuzz targets that
# double as corpus-replay tests when built with the normal compiler.
# `ctest -T memcheck` runs every test under valgrind: a memory error or a definite leak fails it.
set(MEMORYCHECK_COMMAND_OPTIONS "--error-exitcode=9 --leak-check=full --errors-for-leak-kinds=definite"
  CACHE STRING "valgrind options of ctest -T memcheck")
include(CTest)
find_package(GTest REQUIRED)
include(GoogleTest)

# quindra_add_test(NAME SOURCES... LIBS ... [ENVIRONMENT VAR=value ...] [OWN_MAIN]): one
# GoogleTest executable, its cases registered with CTest one by one, each run with the
# environment given. OWN_MAIN: the sources bring their main() (to set up what must outlive
# every test, such as an application object), else GoogleTest's is linked.
function(quindra_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(ARG_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()

# With QUINDRA_FUZZERS each fuzz target also runs as a CTest test, for a short bounded
# time from its seed corpus: what it finds goes to its own folder in the build tree.
set(QUINDRA_FUZZ_SECONDS 20 CACHE STRING "how long the CTest run of each fuzz target fuzzes")
set(QUINDRA_FUZZ_RSS_MB 2048 CACHE STRING "memory a fuzz target may use before it counts as a failure")
set(QUINDRA_FUZZ_INPUT_SECONDS 10 CACHE STRING "time one input may take before it counts as a hang")
if(QUINDRA_FUZZERS)
  enable_testing()
endif()

# quindra_add_fuzzer(NAME SOURCES... LIBS... CORPUS dir [DICTIONARY file]): a target
# defining LLVMFuzzerTestOneInput. With QUINDRA_FUZZERS (clang) it becomes a libFuzzer
# binary, run as the test NAME.fuzz with the dictionary; otherwise it links a small main
# that feeds it every file of the seed corpus, and that replay runs as a CTest test.
function(quindra_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS;DICTIONARY" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(QUINDRA_FUZZERS)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    # libFuzzer reads every folder given and writes new inputs to the first only.
    set(found ${CMAKE_CURRENT_BINARY_DIR}/${name}-found)
    file(MAKE_DIRECTORY ${found})
    set(options -max_total_time=${QUINDRA_FUZZ_SECONDS} -rss_limit_mb=${QUINDRA_FUZZ_RSS_MB}
      -timeout=${QUINDRA_FUZZ_INPUT_SECONDS} -artifact_prefix=${found}/ -print_final_stats=1)
    if(ARG_DICTIONARY)
      list(APPEND options -dict=${ARG_DICTIONARY})
    endif()
    add_test(NAME ${name}.fuzz COMMAND ${name} ${options} ${found} ${ARG_CORPUS})
    # Far beyond the fuzzing time: the start-up pass over the corpus and the closing report.
    math(EXPR limit "${QUINDRA_FUZZ_SECONDS} * 3 + 60")
    set_tests_properties(${name}.fuzz PROPERTIES TIMEOUT ${limit})
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools/fuzzing/ReplayMain.cpp)
    target_link_libraries(${name} PRIVATE quindra_base)
    add_test(NAME ${name}.corpus COMMAND ${name} ${ARG_CORPUS})
  endif()
endfunction()
