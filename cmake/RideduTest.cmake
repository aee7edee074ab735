# ridedu_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One QtTest executable per behaviour group, run offscreen by CTest, with a home of its own so
# no test reads or writes the real booth's settings and data.
#
# A test that works on a year (its sources, or the headers they include from their own folder,
# use TestYear, FaultYear or the test server) runs twice: as <name> on SQLite and as
# <name>_pg on PostgreSQL, on a throwaway server of its own (scripts/pgcluster run), copied from
# the server files the fixture test below makes once. Its own server lets it see the years it
# makes and no other test's, as a folder of its own does on SQLite. If no server can be made or
# started, the PostgreSQL runs fail, never skip.
option(RIDEDU_POSTGRES_TESTS "Run the year tests on PostgreSQL too" ON)
set(RIDEDU_PG_TEST_DIR ${CMAKE_BINARY_DIR}/pgtest CACHE PATH "Folder of the test servers")

if(RIDEDU_POSTGRES_TESTS)
  add_test(NAME pg_server_files
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/pgcluster init ${RIDEDU_PG_TEST_DIR})
  set_tests_properties(pg_server_files PROPERTIES FIXTURES_SETUP pgserver)
endif()

function(ridedu_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  set(env "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")

  # The sources, and the test headers they include from their own folder (a shared fixture).
  set(on_year FALSE)
  foreach(src ${T_SOURCES})
    get_filename_component(path ${src} ABSOLUTE)
    get_filename_component(folder ${path} DIRECTORY)
    file(READ ${path} text)
    string(REGEX MATCHALL "#include \"[^\"]+\.h\"" includes "${text}")
    foreach(inc ${includes})
      string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" header "${inc}")
      if(EXISTS ${folder}/${header})
        file(READ ${folder}/${header} header_text)
        string(APPEND text "${header_text}")
      endif()
    endforeach()
    if(text MATCHES "TestYear|FaultYear|TestEngine::server")
      set(on_year TRUE)
    endif()
  endforeach()
  if(RIDEDU_POSTGRES_TESTS AND on_year)
    set(pghome ${CMAKE_BINARY_DIR}/test-home/${name}_pg)
    add_test(NAME ${name}_pg
      COMMAND ${CMAKE_SOURCE_DIR}/scripts/pgcluster run ${RIDEDU_PG_TEST_DIR} -- $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_pg PROPERTIES
      FIXTURES_REQUIRED pgserver
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${pghome};XDG_CONFIG_HOME=${pghome}/config;XDG_DATA_HOME=${pghome}/data;RIDEDU_TEST_ENGINE=postgresql")
  endif()
endfunction()
