# Game content built from the sources in the repository (docs/content.md):
#   pictures: content/art/manifest.json lists each SVG and its PNG size; rsvg-convert renders
#             them into ${CMAKE_BINARY_DIR}/content/art/NAME.png, next to a copy of the manifest;
#   catalogue sample: tools/catalog-server/sample/icon-*.svg -> ${CMAKE_BINARY_DIR}/catalog-sample/
#             at 256 x 256, with a copy of the sample's catalog.json when there is one;
#   data:     content/scenes, anim, spritelib and items (JSON) are copied as they are into
#             ${CMAKE_BINARY_DIR}/content/, so that folder is the whole content the game loads;
#   sounds:   content/sounds/NAME.json recipes -> ${CMAKE_BINARY_DIR}/content/sounds/NAME.wav by
#             the synth tool (built here for the host; a web build names a host-built one in
#             ZUNO_HOST_SYNTH).
# Each file is one custom command with its own dependencies, so only what changed is rebuilt.
# Everything hangs off the target zuno_content, which the game's executable depends on.

# One SVG -> PNG at an exact size; `deps` are further SVGs that it draws from.
function(zuno_rasterize svg png width height deps)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${ZUNO_RSVG_CONVERT} --width ${width} --height ${height} --output ${png}.part ${svg}
    COMMAND ${CMAKE_COMMAND} -E rename ${png}.part ${png}
    DEPENDS ${svg} ${deps}
    COMMENT "Rasterizing ${svg}"
    VERBATIM)
  set(ZUNO_CONTENT_FILES ${ZUNO_CONTENT_FILES} ${png} PARENT_SCOPE)
endfunction()

# One file copied into the build as it is.
function(zuno_copy from to)
  add_custom_command(
    OUTPUT ${to}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from} ${to}
    DEPENDS ${from}
    VERBATIM)
  set(ZUNO_CONTENT_FILES ${ZUNO_CONTENT_FILES} ${to} PARENT_SCOPE)
endfunction()

# Defines every content file and the target; a function, so its loop variables stay local.
function(zuno_add_content)
  set(ZUNO_ART_DIR ${CMAKE_SOURCE_DIR}/content/art)
  set(ZUNO_ART_OUT ${CMAKE_BINARY_DIR}/content/art)
  set(ZUNO_SOUND_OUT ${CMAKE_BINARY_DIR}/content/sounds)
  set(ZUNO_SAMPLE_DIR ${CMAKE_SOURCE_DIR}/tools/catalog-server/sample)
  set(ZUNO_SAMPLE_OUT ${CMAKE_BINARY_DIR}/catalog-sample)
  file(MAKE_DIRECTORY ${ZUNO_ART_OUT} ${ZUNO_SOUND_OUT} ${ZUNO_SAMPLE_OUT} ${CMAKE_BINARY_DIR}/content/scenes
                      ${CMAKE_BINARY_DIR}/content/anim ${CMAKE_BINARY_DIR}/content/spritelib
                      ${CMAKE_BINARY_DIR}/content/items)
  set(ZUNO_CONTENT_FILES)

  # ---- pictures ------------------------------------------------------------------------------
  find_program(ZUNO_RSVG_CONVERT rsvg-convert)

  if(NOT ZUNO_RSVG_CONVERT)
    message(WARNING "rsvg-convert was not found: the game's pictures are not built. "
                    "Install it with: apt-get install librsvg2-bin")
  else()
    set(manifest ${ZUNO_ART_DIR}/manifest.json)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
    file(READ ${manifest} manifest_text)
    string(JSON count ERROR_VARIABLE json_error LENGTH "${manifest_text}" pictures)
    if(json_error)
      message(FATAL_ERROR "${manifest}: ${json_error}")
    endif()
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        string(JSON name GET "${manifest_text}" pictures ${i} name)
        string(JSON svg GET "${manifest_text}" pictures ${i} svg)
        string(JSON width GET "${manifest_text}" pictures ${i} size 0)
        string(JSON height GET "${manifest_text}" pictures ${i} size 1)
        if(NOT name MATCHES "^[a-z0-9-]+$" OR svg MATCHES "\\.\\.")
          message(FATAL_ERROR "${manifest}: picture ${i}: names are lower-case letters, digits and '-', "
                              "and sources lie inside content/art (got '${name}', '${svg}')")
        endif()
        if(NOT EXISTS ${ZUNO_ART_DIR}/${svg})
          message(FATAL_ERROR "${manifest}: picture '${name}': ${svg} does not exist")
        endif()
        set(deps)
        string(JSON uses_count ERROR_VARIABLE no_uses LENGTH "${manifest_text}" pictures ${i} uses)
        if(NOT no_uses AND uses_count GREATER 0)
          math(EXPR uses_last "${uses_count} - 1")
          foreach(k RANGE ${uses_last})
            string(JSON use GET "${manifest_text}" pictures ${i} uses ${k})
            list(APPEND deps ${ZUNO_ART_DIR}/${use})
          endforeach()
        endif()
        zuno_rasterize(${ZUNO_ART_DIR}/${svg} ${ZUNO_ART_OUT}/${name}.png ${width} ${height} "${deps}")
      endforeach()
    endif()
    zuno_copy(${manifest} ${ZUNO_ART_OUT}/manifest.json)

    # the catalogue service's sample icons, and its sample catalogue if it has one
    file(GLOB sample_icons CONFIGURE_DEPENDS ${ZUNO_SAMPLE_DIR}/icon-*.svg)
    foreach(svg ${sample_icons})
      get_filename_component(name ${svg} NAME_WE)
      zuno_rasterize(${svg} ${ZUNO_SAMPLE_OUT}/${name}.png 256 256 "")
    endforeach()
  endif()

  file(GLOB sample_catalog CONFIGURE_DEPENDS ${ZUNO_SAMPLE_DIR}/catalog.json)
  if(sample_catalog)
    zuno_copy(${sample_catalog} ${ZUNO_SAMPLE_OUT}/catalog.json)
  endif()

  # ---- scene data ----------------------------------------------------------------------------
  # Scenes, animation controllers, sprite libraries and item assets are copied beside the built
  # pictures and sounds, so that the build's content folder holds everything the game loads.
  foreach(folder scenes anim spritelib items)
    file(GLOB data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/${folder}/*.json)
    foreach(from ${data_files})
      get_filename_component(file_name ${from} NAME)
      zuno_copy(${from} ${CMAKE_BINARY_DIR}/content/${folder}/${file_name})
    endforeach()
  endforeach()

  # ---- sounds --------------------------------------------------------------------------------
  set(ZUNO_HOST_SYNTH "" CACHE FILEPATH "A synth tool built for the host, used by cross builds to render the sounds")
  set(synth_command)
  set(synth_depends)
  if(NOT EMSCRIPTEN)
    add_library(zuno_synth_core STATIC tools/synth/Synth.cpp tools/synth/Wav.cpp tools/synth/Levels.cpp tools/synth/Master.cpp)
    target_include_directories(zuno_synth_core PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(zuno_synth_core PUBLIC nlohmann_json::nlohmann_json)
    add_executable(zuno_synth tools/synth/main.cpp)
    set_target_properties(zuno_synth PROPERTIES OUTPUT_NAME synth)
    target_link_libraries(zuno_synth PRIVATE zuno_synth_core)
    set(synth_command $<TARGET_FILE:zuno_synth>)
    set(synth_depends zuno_synth)
  elseif(ZUNO_HOST_SYNTH)
    set(synth_command ${ZUNO_HOST_SYNTH})
    set(synth_depends ${ZUNO_HOST_SYNTH})
  else()
    message(STATUS "Sounds are not rendered in this cross build: set ZUNO_HOST_SYNTH to a host-built synth")
  endif()

  if(synth_command)
    file(GLOB recipes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sounds/*.json)
    foreach(recipe ${recipes})
      get_filename_component(name ${recipe} NAME_WE)
      add_custom_command(
        OUTPUT ${ZUNO_SOUND_OUT}/${name}.wav
        COMMAND ${synth_command} ${recipe} ${ZUNO_SOUND_OUT}/${name}.wav
        DEPENDS ${recipe} ${synth_depends}
        COMMENT "Synthesizing ${name}.wav"
        VERBATIM)
      list(APPEND ZUNO_CONTENT_FILES ${ZUNO_SOUND_OUT}/${name}.wav)
    endforeach()
  endif()

  add_custom_target(zuno_content ALL DEPENDS ${ZUNO_CONTENT_FILES})
endfunction()
zuno_add_content()

# Hooked up once every target of this directory exists, so that this file may be included
# before or after the executables and tests are defined.
function(zuno_content_hook_up)
  if(TARGET zuno)
    add_dependencies(zuno zuno_content)
  endif()
  if(TARGET zuno_tests_app AND TARGET zuno_synth_core)
    target_link_libraries(zuno_tests_app PRIVATE zuno_synth_core)
  endif()
endfunction()
cmake_language(DEFER CALL zuno_content_hook_up)
