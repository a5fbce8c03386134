# The browser build (emscripten): the game as zuno.js + zuno.wasm + zuno.data in
# ${ZUNO_WEB_SITE}, next to the page shell from app/web. The web backend (drawing, sound,
# pointer input, HTTP, opening addresses, vibration) is platform/backend/web: C++ with its
# JavaScript side in the *.js libraries there. Content is packed into zuno.data and mounted
# at /content: this build's content/ folder (cmake/Content.cmake) and the label font.

set(ZUNO_WEB_SITE ${CMAKE_BINARY_DIR}/www CACHE PATH "Where the page, the program and its data are written")
set(ZUNO_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "The label font packed for the page")
file(MAKE_DIRECTORY ${ZUNO_WEB_SITE})

# The engine catches exceptions thrown in handlers and the JSON reader throws: keep them.
target_compile_options(zuno_platform PUBLIC -fexceptions)
target_link_options(zuno_platform PUBLIC -fexceptions)
# Coroutines come from <experimental/coroutine> in this toolchain (platform/sequence/Coro.h),
# which clang 14 flags at every co_await.
target_compile_options(zuno_platform PUBLIC -Wno-deprecated-experimental-coroutine)

file(GLOB ZUNO_WEB_SOURCES CONFIGURE_DEPENDS platform/backend/web/*.cpp)
file(GLOB ZUNO_WEB_LIBRARIES CONFIGURE_DEPENDS platform/backend/web/*.js)
add_library(zuno_web STATIC ${ZUNO_WEB_SOURCES})
target_link_libraries(zuno_web PUBLIC zuno_entry)

# The page's program replaces the command-line entry point.
file(GLOB ZUNO_WEB_APP_SOURCES CONFIGURE_DEPENDS app/web/*.cpp)
set_property(TARGET zuno PROPERTY SOURCES ${ZUNO_WEB_APP_SOURCES})
target_link_libraries(zuno PRIVATE zuno_web)
set_target_properties(zuno PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${ZUNO_WEB_SITE})

# Functions the JavaScript side calls.
set(ZUNO_WEB_EXPORTS _main _malloc _free _zuno_pointer _zuno_page_visible _zuno_audio_render _zuno_where _zuno_stats)
list(JOIN ZUNO_WEB_EXPORTS "," ZUNO_WEB_EXPORT_LIST)
target_link_options(zuno PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=${ZUNO_WEB_EXPORT_LIST}
  -sEXPORTED_RUNTIME_METHODS=ccall
  -sMIN_WEBGL_VERSION=1)
foreach(lib ${ZUNO_WEB_LIBRARIES})
  target_link_options(zuno PRIVATE "SHELL:--js-library ${lib}")
endforeach()

# Content: this build's content folder holds everything the game loads (pictures, sounds,
# scenes and the other data folders); the program is relinked when a source of it changes.
set(ZUNO_WEB_LINK_DEPENDS ${ZUNO_WEB_LIBRARIES})
set(ZUNO_WEB_PACK "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content@/content")
file(GLOB_RECURSE ZUNO_WEB_CONTENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
list(APPEND ZUNO_WEB_LINK_DEPENDS ${ZUNO_WEB_CONTENT_SOURCES})
if(EXISTS ${ZUNO_WEB_FONT})
  list(APPEND ZUNO_WEB_PACK "SHELL:--preload-file ${ZUNO_WEB_FONT}@/content/fonts/DejaVuSans-Bold.ttf")
  list(APPEND ZUNO_WEB_LINK_DEPENDS ${ZUNO_WEB_FONT})
else()
  message(WARNING "${ZUNO_WEB_FONT} was not found: labels are not drawn. Install it with: apt-get install fonts-dejavu-core")
endif()
target_link_options(zuno PRIVATE ${ZUNO_WEB_PACK})
list(JOIN ZUNO_WEB_LINK_DEPENDS ";" ZUNO_WEB_LINK_DEPENDS_LIST)
set_target_properties(zuno PROPERTIES LINK_DEPENDS "${ZUNO_WEB_LINK_DEPENDS_LIST}")

# The page shell.
file(GLOB ZUNO_WEB_PAGE CONFIGURE_DEPENDS app/web/*.html app/web/*.css app/web/*.js app/web/*.svg)
set(ZUNO_WEB_PAGE_OUT)
foreach(f ${ZUNO_WEB_PAGE})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${ZUNO_WEB_SITE}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${ZUNO_WEB_SITE}/${name}
                     DEPENDS ${f} VERBATIM)
  list(APPEND ZUNO_WEB_PAGE_OUT ${ZUNO_WEB_SITE}/${name})
endforeach()
add_custom_target(zuno_web_page ALL DEPENDS ${ZUNO_WEB_PAGE_OUT})
add_dependencies(zuno zuno_web_page)

# emscripten's JavaScript optimizer needs Debian's node modules; the link finds them
# whatever the environment of the build.
set(ZUNO_NODE_PATH /usr/share/nodejs CACHE PATH "Node modules for emscripten's JavaScript tools")
set_target_properties(zuno PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${ZUNO_NODE_PATH}")

# Nearly every source reads or writes JSON: one precompiled JSON header makes the browser
# build about twice as fast (the native builds keep their includes as written).
foreach(t zuno_platform zuno_app zuno_entry zuno_web zuno)
  get_target_property(type ${t} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    target_precompile_headers(${t} PRIVATE <nlohmann/json.hpp>)
  endif()
endforeach()
