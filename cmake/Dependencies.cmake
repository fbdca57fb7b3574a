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

# A module whose sources are every .cpp in its folder; until the folder has one it is an
# interface library carrying its links, so dependants configure while it is being written.
function(wildscope_folder_module name)
  cmake_parse_arguments(M "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    wildscope_module(${name} SOURCES ${sources} PUBLIC ${M_PUBLIC} PRIVATE ${M_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_PUBLIC})
  endif()
endfunction()

# A test program of every *_test.cpp in the folder (none yet: no program).
function(wildscope_folder_test name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(sources)
    wildscope_test(${name} SOURCES ${sources} LIBS ${T_LIBS})
  endif()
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
