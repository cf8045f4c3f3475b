# vux_library(name SOURCES ... DEPS ...): one static library per layer.
function(vux_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  # Installed, the headers of every library share one folder (cmake/install.cmake).
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# The connection file of the private database server that tests/CMakeLists.txt starts and stops
# around the tests that need it (scripts/pg-cluster.sh).
set(VUX_PG_CONNECTION_FILE ${CMAKE_BINARY_DIR}/pg-cluster/connection)

# vux_test(name SOURCES ... DEPS ... [GUI] [NO_DISCOVER] [SERVER]): a GoogleTest executable
# registered with CTest. GUI tests run on Qt's offscreen platform so they need no display.
# NO_DISCOVER leaves the registering to the caller (a program that must run inside a desktop
# session). SERVER tests require the private database server: CTest starts it before them, and
# they find its connection in the file VUX_TEST_PG_CONNECTION_FILE names (a compiled-in path).
# GUI tests also get the leak checker's suppressions for fontconfig's caches and Qt Test.
# Every test keeps the user's configuration folder in a temporary folder of its own.
function(vux_test name)
  cmake_parse_arguments(ARG "GUI;NO_DISCOVER;SERVER" "" "SOURCES;DEPS" ${ARGN})
  list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/TestConfigHome.cpp)
  if(ARG_GUI)
    list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/LsanSuppressions.cpp)
    list(APPEND ARG_DEPS Qt6::Test)
    list(REMOVE_DUPLICATES ARG_SOURCES)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  set(server_properties)
  if(ARG_SERVER)
    target_compile_definitions(${name} PRIVATE VUX_TEST_PG_CONNECTION_FILE="${VUX_PG_CONNECTION_FILE}")
    set(server_properties FIXTURES_REQUIRED vux_pg_cluster)
  endif()
  if(NOT ARG_NO_DISCOVER)
    # Every test runs in the C.UTF-8 locale, whatever the user's; the environment comes last.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      PROPERTIES ${server_properties} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ENVIRONMENT_MODIFICATION "LC_ALL=set:C.UTF-8")
  endif()
endfunction()

# vux_bench(name SOURCES ... DEPS ...): a Google Benchmark program; figures are printed, never asserted.
function(vux_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# vux_embed(<out-var> FILE <path> NAME <symbol>): compiles the bytes of a data file into the
# program as `extern const std::string_view <symbol>`; adds the generated source to <out-var>.
function(vux_embed out_var)
  cmake_parse_arguments(ARG "" "FILE;NAME" "" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${ARG_FILE} -DOUT=${out} -DNAME=${ARG_NAME} -P ${PROJECT_SOURCE_DIR}/cmake/embed.cmake
    DEPENDS ${ARG_FILE} ${PROJECT_SOURCE_DIR}/cmake/embed.cmake)
  set(${out_var} ${${out_var}} ${out} PARENT_SCOPE)
endfunction()
