# Source lists are globbed per folder so that a new component or facility is one new
# header/source pair and nothing else. CONFIGURE_DEPENDS re-globs on every build.

# The headers nearly every file of a target includes (the JSON reader comes with every
# component's field declarations), compiled once per target instead of once per file.
set(ZUNO_PCH <functional> <map> <memory> <string> <vector> <nlohmann/json.hpp>)

# The engine: everything under platform/ except the device backends of desktop and web.
file(GLOB_RECURSE ZUNO_PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp)
list(FILTER ZUNO_PLATFORM_SOURCES EXCLUDE REGEX "platform/backend/(desktop|web|native)/")
add_library(zuno_platform STATIC ${ZUNO_PLATFORM_SOURCES})
target_precompile_headers(zuno_platform PRIVATE ${ZUNO_PCH})
target_include_directories(zuno_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(zuno_platform PUBLIC nlohmann_json::nlohmann_json)
if(EMSCRIPTEN)
  target_compile_definitions(zuno_platform PUBLIC ZUNO_EXPERIMENTAL_COROUTINE=1)
endif()

# Native services shared by the desktop game and the headless runner (curl HTTP, URL opener).
# libcurl is opened at run time when the HTTP client needs it (CurlLibrary): only its header
# is used here, so that the program starts without loading it.
if(NOT EMSCRIPTEN)
  find_package(CURL REQUIRED)
  file(GLOB ZUNO_NATIVE_SOURCES CONFIGURE_DEPENDS platform/backend/native/*.cpp)
  add_library(zuno_native STATIC ${ZUNO_NATIVE_SOURCES})
  target_include_directories(zuno_native PUBLIC $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(zuno_native PUBLIC zuno_platform ${CMAKE_DL_LIBS})
endif()

# The app's components.
file(GLOB_RECURSE ZUNO_APP_SOURCES CONFIGURE_DEPENDS core/*.cpp kit/*.cpp title/*.cpp house/*.cpp rooms/*.cpp)
if(ZUNO_APP_SOURCES)
  add_library(zuno_app STATIC ${ZUNO_APP_SOURCES})
  target_precompile_headers(zuno_app PRIVATE ${ZUNO_PCH})
  target_link_libraries(zuno_app PUBLIC zuno_platform)
else()
  add_library(zuno_app INTERFACE)
  target_link_libraries(zuno_app INTERFACE zuno_platform)
endif()

# Entry points shared by every target: start-up, settings, the headless runner.
file(GLOB ZUNO_ENTRY_SOURCES CONFIGURE_DEPENDS app/common/*.cpp)
if(NOT EMSCRIPTEN)
  file(GLOB ZUNO_NATIVE_ENTRY_SOURCES CONFIGURE_DEPENDS app/native/*.cpp)
  list(APPEND ZUNO_ENTRY_SOURCES ${ZUNO_NATIVE_ENTRY_SOURCES})
endif()
add_library(zuno_entry STATIC ${ZUNO_ENTRY_SOURCES})
target_precompile_headers(zuno_entry PRIVATE ${ZUNO_PCH})
target_link_libraries(zuno_entry PUBLIC zuno_app)
target_compile_definitions(zuno_entry PRIVATE ZUNO_SOURCE_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
                                              ZUNO_BUILD_CONTENT_DIR="${CMAKE_BINARY_DIR}/content")

add_executable(zuno app/main.cpp)
target_link_libraries(zuno PRIVATE zuno_entry)

if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/Desktop.cmake AND ZUNO_DESKTOP)
  include(cmake/Desktop.cmake)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/Web.cmake AND EMSCRIPTEN)
  include(cmake/Web.cmake)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/cmake/Tools.cmake AND NOT EMSCRIPTEN)
  include(cmake/Tools.cmake)
endif()
if(ZUNO_FUZZ)
  include(cmake/Fuzz.cmake)
endif()

if(ZUNO_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB_RECURSE ZUNO_TEST_SUPPORT CONFIGURE_DEPENDS tests/support/*.cpp)
  add_library(zuno_test_support STATIC ${ZUNO_TEST_SUPPORT})
  target_link_libraries(zuno_test_support PUBLIC zuno_entry GTest::gtest)

  file(GLOB_RECURSE ZUNO_TESTS_PLATFORM CONFIGURE_DEPENDS tests/platform/*.cpp)
  add_executable(zuno_tests_platform ${ZUNO_TESTS_PLATFORM})
  target_precompile_headers(zuno_tests_platform PRIVATE ${ZUNO_PCH} <gtest/gtest.h>)
  target_link_libraries(zuno_tests_platform PRIVATE zuno_test_support GTest::gtest_main)
  gtest_discover_tests(zuno_tests_platform DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ZUNO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

  file(GLOB_RECURSE ZUNO_TESTS_APP CONFIGURE_DEPENDS tests/core/*.cpp tests/kit/*.cpp tests/title/*.cpp tests/house/*.cpp
       tests/rooms/*.cpp tests/app/*.cpp tests/tools/*.cpp tests/scenario/*.cpp tests/content/*.cpp)
  if(ZUNO_TESTS_APP)
    add_executable(zuno_tests_app ${ZUNO_TESTS_APP})
    target_precompile_headers(zuno_tests_app PRIVATE ${ZUNO_PCH} <gtest/gtest.h>)
    target_link_libraries(zuno_tests_app PRIVATE zuno_test_support GTest::gtest_main)
    # The scripted playthrough runs the game itself, with the build's content and catalogue sample.
    # The repository too: the tests that play each room of the house's list are made from
    # it when the test program starts, also when ctest lists them (without ZUNO_SOURCE_DIR).
    target_compile_definitions(zuno_tests_app PRIVATE ZUNO_GAME="$<TARGET_FILE:zuno>"
                                                      ZUNO_CATALOG_SAMPLE="${CMAKE_BINARY_DIR}/catalog-sample"
                                                      ZUNO_CONTENT="${CMAKE_BINARY_DIR}/content"
                                                      ZUNO_SOURCE_TREE="${CMAKE_SOURCE_DIR}")
    add_dependencies(zuno_tests_app zuno)
    gtest_discover_tests(zuno_tests_app DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ZUNO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endif()

  # The engine's layers: no include of platform/ runs from a lower layer to a higher one.
  add_test(NAME PlatformLayers COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-layers.sh)
  add_test(NAME PlatformLayersCheckNamesEveryFault COMMAND bash ${CMAKE_SOURCE_DIR}/tests/tools/layers/check-layers-test.sh)
endif()

if(ZUNO_BENCH AND EXISTS ${CMAKE_SOURCE_DIR}/bench)
  file(GLOB ZUNO_BENCH_SOURCES CONFIGURE_DEPENDS bench/*.cpp)
  if(ZUNO_BENCH_SOURCES)
    find_package(benchmark REQUIRED)
    foreach(src ${ZUNO_BENCH_SOURCES})
      get_filename_component(name ${src} NAME_WE)
      add_executable(${name} ${src})
      target_link_libraries(${name} PRIVATE zuno_entry benchmark::benchmark)
      # The frame benchmark runs the scenes of the build's content, the title with the catalogue sample.
      target_compile_definitions(${name} PRIVATE ZUNO_CONTENT="${CMAKE_BINARY_DIR}/content"
                                                 ZUNO_CATALOG_SAMPLE="${CMAKE_BINARY_DIR}/catalog-sample")
    endforeach()
  endif()
endif()
include(cmake/Content.cmake)
