# The browser build (emscripten): the game as zuno.js + zuno.wasm and its content packs in
# ${ZUNO_WEB_SITE}, next to the page shell from app/web. The web backend (drawing, sound,
# pointer input, HTTP, opening addresses, vibration, content packs) is platform/backend/web:
# C++ with its JavaScript side in the *.js libraries there.

set(ZUNO_WEB_SITE ${CMAKE_BINARY_DIR}/www CACHE PATH "Where the page, the program and its data are written")
set(ZUNO_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "The label font, cut down for the page")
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
set(ZUNO_WEB_EXPORTS _main _malloc _free _zuno_pointer _zuno_key _zuno_page_visible _zuno_motion_reduced _zuno_audio_render _zuno_where _zuno_stats)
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

# Content: this build's content folder (cmake/Content.cmake) and the label font cut to what the
# game shows travel as content packs (tools/packer): the boot pack is fetched by the page
# while the program downloads and unpacked into /content before it starts; the others are
# fetched before the scenes that need them (platform/backend/web/WebPacks). The page names
# the packs (index.html), the service worker lists the site (sw.js), and every file that
# compresses is written beside itself as .br and .gz for the server to send.
set(ZUNO_WEB_LINK_DEPENDS ${ZUNO_WEB_LIBRARIES})
target_link_options(zuno PRIVATE -sFORCE_FILESYSTEM=1)
list(JOIN ZUNO_WEB_LINK_DEPENDS ";" ZUNO_WEB_LINK_DEPENDS_LIST)
set_target_properties(zuno PROPERTIES LINK_DEPENDS "${ZUNO_WEB_LINK_DEPENDS_LIST}")

# The page shell: copied as it is, but for the page and the service worker, which name the
# packs and the site's files and are written by the packer.
file(GLOB ZUNO_WEB_PAGE CONFIGURE_DEPENDS app/web/*.html app/web/*.css app/web/*.js app/web/*.svg app/web/*.webmanifest)
list(REMOVE_ITEM ZUNO_WEB_PAGE ${CMAKE_SOURCE_DIR}/app/web/index.html ${CMAKE_SOURCE_DIR}/app/web/sw.js)
set(ZUNO_WEB_PAGE_OUT)
foreach(f ${ZUNO_WEB_PAGE})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${ZUNO_WEB_SITE}/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${ZUNO_WEB_SITE}/${name}
                     DEPENDS ${f} VERBATIM)
  list(APPEND ZUNO_WEB_PAGE_OUT ${ZUNO_WEB_SITE}/${name})
endforeach()
# The installed app's icons, from the page's icon.
find_program(ZUNO_WEB_RSVG rsvg-convert)
if(ZUNO_WEB_RSVG)
  foreach(size 192 512)
    add_custom_command(OUTPUT ${ZUNO_WEB_SITE}/icon-${size}.png
                       COMMAND ${ZUNO_WEB_RSVG} --width ${size} --height ${size} --output ${ZUNO_WEB_SITE}/icon-${size}.png
                               ${CMAKE_SOURCE_DIR}/app/web/icon.svg
                       DEPENDS ${CMAKE_SOURCE_DIR}/app/web/icon.svg VERBATIM)
    list(APPEND ZUNO_WEB_PAGE_OUT ${ZUNO_WEB_SITE}/icon-${size}.png)
  endforeach()
endif()
add_custom_target(zuno_web_page ALL DEPENDS ${ZUNO_WEB_PAGE_OUT})

# The scenes of the boot pack: the app's first scene and its process-wide services
# (app/common/App.h, kTitleScene and kServicesScene).
set(ZUNO_WEB_FIRST_SCENES Title Services)

function(zuno_web_site)
  get_property(content GLOBAL PROPERTY ZUNO_CONTENT_OUTPUTS)
  set(out ${CMAKE_BINARY_DIR}/content)
  get_filename_component(host_tools "${ZUNO_HOST_SYNTH}" DIRECTORY)
  set(packer ${host_tools}/packer)
  if(NOT ZUNO_HOST_SYNTH OR NOT EXISTS ${packer})
    message(WARNING "no host-built packer beside ZUNO_HOST_SYNTH: the page is not made (scripts/web.sh builds it)")
    return()
  endif()

  # The label font, cut to the characters the game can show.
  find_program(ZUNO_PYFTSUBSET pyftsubset)
  set(scene_files)
  foreach(f ${content})
    if(f MATCHES "/content/scenes/[^/]*\\.json$")
      list(APPEND scene_files ${f})
    endif()
  endforeach()
  if(EXISTS ${ZUNO_WEB_FONT} AND ZUNO_PYFTSUBSET)
    list(JOIN scene_files "|" scene_list)
    add_custom_command(OUTPUT ${out}/fonts/label.ttf
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/fonts
                       COMMAND ${CMAKE_COMMAND} -DFONT=${ZUNO_WEB_FONT} -DOUT=${out}/fonts/label.ttf
                               "-DTEXTS=${scene_list}" -DPYFTSUBSET=${ZUNO_PYFTSUBSET}
                               -P ${CMAKE_SOURCE_DIR}/cmake/FontSubset.cmake
                       DEPENDS ${ZUNO_WEB_FONT} ${scene_files} ${CMAKE_SOURCE_DIR}/cmake/FontSubset.cmake
                       COMMENT "Cutting the label font" VERBATIM)
    list(APPEND content ${out}/fonts/label.ttf)
  else()
    message(WARNING "${ZUNO_WEB_FONT} or pyftsubset was not found: labels are not drawn. "
                    "Install them with: apt-get install fonts-dejavu-core fonttools")
  endif()
  set(list_text)
  foreach(f ${content})
    file(RELATIVE_PATH r ${out} ${f})
    if(NOT r MATCHES "^\\.\\.")
      string(APPEND list_text "${r}\n")
    endif()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/web-content-files.txt.new "${list_text}")
  file(COPY_FILE ${CMAKE_BINARY_DIR}/web-content-files.txt.new ${CMAKE_BINARY_DIR}/web-content-files.txt ONLY_IF_DIFFERENT)

  set(first)
  foreach(s ${ZUNO_WEB_FIRST_SCENES})
    list(APPEND first --first ${s})
  endforeach()
  set(site ${ZUNO_WEB_SITE})
  add_custom_command(OUTPUT ${site}/packs.json
                     COMMAND ${packer} packs --content ${out} --files ${CMAKE_BINARY_DIR}/web-content-files.txt ${first}
                             --site ${site}
                     DEPENDS ${content} ${CMAKE_BINARY_DIR}/web-content-files.txt ${packer}
                     COMMENT "Packing the content" VERBATIM)
  add_custom_command(OUTPUT ${site}/index.html
                     COMMAND ${packer} page ${CMAKE_SOURCE_DIR}/app/web/index.html ${site}/index.html ${site}
                     DEPENDS ${site}/packs.json ${CMAKE_SOURCE_DIR}/app/web/index.html ${packer} VERBATIM)
  add_custom_command(OUTPUT ${site}/sw.js
                     COMMAND ${packer} worker ${CMAKE_SOURCE_DIR}/app/web/sw.js ${site}/sw.js ${site}
                     DEPENDS zuno ${site}/index.html ${site}/packs.json ${ZUNO_WEB_PAGE_OUT}
                             ${CMAKE_SOURCE_DIR}/app/web/sw.js ${packer}
                     COMMENT "Listing the site for the service worker" VERBATIM)
  find_program(ZUNO_BROTLI brotli)
  find_program(ZUNO_GZIP gzip)
  add_custom_command(OUTPUT ${site}/.compressed
                     COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DBROTLI=${ZUNO_BROTLI} -DGZIP=${ZUNO_GZIP}
                             -P ${CMAKE_SOURCE_DIR}/cmake/Precompress.cmake
                     DEPENDS ${site}/sw.js ${CMAKE_SOURCE_DIR}/cmake/Precompress.cmake
                     COMMENT "Compressing the site" VERBATIM)
  add_custom_target(zuno_site ALL DEPENDS ${site}/.compressed)
  add_dependencies(zuno_site zuno_content zuno_web_page)
endfunction()
cmake_language(DEFER CALL zuno_web_site)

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
