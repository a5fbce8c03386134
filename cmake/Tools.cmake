# Tools built beside the game (never for the web), and the native services linked into the
# programs that use them.

find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(Threads REQUIRED)

# The headless runner and the desktop game reach HTTP and the URL opener through zuno_entry.
target_link_libraries(zuno_entry PUBLIC zuno_native)

# The local catalogue server: serves a catalogue folder over HTTP for local play and tests.
file(GLOB ZUNO_CATALOG_SERVER_SOURCES CONFIGURE_DEPENDS tools/catalog-server/*.cpp)
add_executable(catalog-server ${ZUNO_CATALOG_SERVER_SOURCES})
target_include_directories(catalog-server PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(catalog-server PRIVATE PkgConfig::HTTPLIB Threads::Threads)

# Its load test: a crowd of slow and busy clients and one well-behaved client that is timed
# (docs/reliability.md; scripts/catalog-load.sh).
file(GLOB ZUNO_CATALOG_LOAD_SOURCES CONFIGURE_DEPENDS tools/catalog-load/*.cpp)
add_executable(catalog-load ${ZUNO_CATALOG_LOAD_SOURCES})
target_include_directories(catalog-load PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(catalog-load PRIVATE Threads::Threads)

# Tests that start the catalogue server find it by this path. The test targets are made
# after this file is read, so the wiring runs at the end of the configure step.
function(zuno_wire_tool_tests)
  foreach(t zuno_tests_platform zuno_tests_app)
    if(TARGET ${t})
      target_compile_definitions(${t} PRIVATE ZUNO_CATALOG_SERVER="$<TARGET_FILE:catalog-server>")
      add_dependencies(${t} catalog-server)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zuno_wire_tool_tests)
