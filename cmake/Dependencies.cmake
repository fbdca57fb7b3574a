# Every library comes from a Debian package (see packages.txt); nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)

if(WILDSCOPE_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(WILDSCOPE_BENCH)
  find_package(benchmark REQUIRED)
endif()

# One helper for the many small modules: a static library with our warnings.
function(wildscope_module name)
  cmake_parse_arguments(M "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_PUBLIC} PRIVATE wildscope_warnings ${M_PRIVATE})
endfunction()

# One test program per module; each test case shows up in CTest.
function(wildscope_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE wildscope_warnings ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

function(wildscope_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE wildscope_warnings ${B_LIBS} benchmark::benchmark)
endfunction()
