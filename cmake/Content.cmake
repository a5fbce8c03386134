# Game content built from the sources in the repository (docs/content.md):
#   pictures: content/art/manifest.json lists each SVG and its PNG size; rsvg-convert renders
#             them into ${CMAKE_BINARY_DIR}/content/art/NAME.png, next to a copy of the manifest;
#   catalogue sample: tools/catalog-server/sample/icon-*.svg -> ${CMAKE_BINARY_DIR}/catalog-sample/
#             at 256 x 256, with a copy of the sample's catalog.json when there is one;
#   data:     content/scenes, anim, spritelib and items (JSON) are copied as they are into
#             ${CMAKE_BINARY_DIR}/content/, so that folder is the whole content the game loads;
#   sounds:   content/sounds/NAME.json recipes -> ${CMAKE_BINARY_DIR}/content/sounds/NAME.wav by
#             the synth tool (built here for the host; a web build names a host-built one in
#             ZUNO_HOST_SYNTH);
#   rooms:    rooms/<room>/scenes/*.json beside the other scenes; rooms/<room>/art (manifest),
#             sounds, anim, spritelib and items into <kind>/<room>/ of the content folder, so
#             a room's asset names are "<room>/<name>".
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

# The pictures of one manifest: <art_dir>/manifest.json lists each SVG (relative to art_dir)
# and its PNG size; each becomes <out_dir>/NAME.png, next to a copy of the manifest.
function(zuno_pictures art_dir out_dir)
  set(manifest ${art_dir}/manifest.json)
  if(NOT EXISTS ${manifest})
    return()
  endif()
  file(MAKE_DIRECTORY ${out_dir})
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
                            "and sources lie inside ${art_dir} (got '${name}', '${svg}')")
      endif()
      if(NOT EXISTS ${art_dir}/${svg})
        message(FATAL_ERROR "${manifest}: picture '${name}': ${svg} does not exist")
      endif()
      set(deps)
      string(JSON uses_count ERROR_VARIABLE no_uses LENGTH "${manifest_text}" pictures ${i} uses)
      if(NOT no_uses AND uses_count GREATER 0)
        math(EXPR uses_last "${uses_count} - 1")
        foreach(k RANGE ${uses_last})
          string(JSON use GET "${manifest_text}" pictures ${i} uses ${k})
          list(APPEND deps ${art_dir}/${use})
        endforeach()
      endif()
      zuno_rasterize(${art_dir}/${svg} ${out_dir}/${name}.png ${width} ${height} "${deps}")
    endforeach()
  endif()
  zuno_copy(${manifest} ${out_dir}/manifest.json)
  set(ZUNO_CONTENT_FILES ${ZUNO_CONTENT_FILES} PARENT_SCOPE)
endfunction()

# Every recipe <recipe_dir>/NAME.json becomes <out_dir>/NAME.wav, made by the synth tool.
function(zuno_sounds recipe_dir out_dir)
  if(NOT ZUNO_SYNTH_COMMAND)
    return()
  endif()
  file(GLOB recipes CONFIGURE_DEPENDS ${recipe_dir}/*.json)
  if(recipes)
    file(MAKE_DIRECTORY ${out_dir})
  endif()
  foreach(recipe ${recipes})
    get_filename_component(name ${recipe} NAME_WE)
    add_custom_command(
      OUTPUT ${out_dir}/${name}.wav
      COMMAND ${ZUNO_SYNTH_COMMAND} ${recipe} ${out_dir}/${name}.wav
      DEPENDS ${recipe} ${ZUNO_SYNTH_DEPENDS}
      COMMENT "Synthesizing ${name}.wav"
      VERBATIM)
    list(APPEND ZUNO_CONTENT_FILES ${out_dir}/${name}.wav)
  endforeach()
  set(ZUNO_CONTENT_FILES ${ZUNO_CONTENT_FILES} PARENT_SCOPE)
endfunction()

# Every JSON file of <from_dir> copied as it is into <to_dir>.
function(zuno_copy_data from_dir to_dir)
  file(GLOB data_files CONFIGURE_DEPENDS ${from_dir}/*.json)
  foreach(from ${data_files})
    get_filename_component(file_name ${from} NAME)
    zuno_copy(${from} ${to_dir}/${file_name})
  endforeach()
  set(ZUNO_CONTENT_FILES ${ZUNO_CONTENT_FILES} PARENT_SCOPE)
endfunction()

# A room's folder rooms/<room>/: its scenes go beside the others (scene names are the
# game's); its pictures, sounds, animation controllers, sprite libraries and item assets go
# into a sub-folder named after the room, so their asset names are "<room>/<name>".
function(zuno_room_content room dir)
  set(out ${CMAKE_BINARY_DIR}/content)
  file(GLOB room_scenes CONFIGURE_DEPENDS ${dir}/scenes/*.json)
  foreach(scene ${room_scenes})
    get_filename_component(file_name ${scene} NAME)
    get_property(seen GLOBAL PROPERTY ZUNO_SCENE_${file_name})
    if(seen)
      message(FATAL_ERROR "${scene}: a scene file of this name already comes from ${seen}")
    endif()
    set_property(GLOBAL PROPERTY ZUNO_SCENE_${file_name} ${scene})
    zuno_copy(${scene} ${out}/scenes/${file_name})
  endforeach()
  if(ZUNO_RSVG_CONVERT)
    zuno_pictures(${dir}/art ${out}/art/${room})
  endif()
  zuno_sounds(${dir}/sounds ${out}/sounds/${room})
  foreach(folder anim spritelib items)
    zuno_copy_data(${dir}/${folder} ${out}/${folder}/${room})
  endforeach()
  set(ZUNO_CONTENT_FILES ${ZUNO_CONTENT_FILES} PARENT_SCOPE)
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
    zuno_pictures(${ZUNO_ART_DIR} ${ZUNO_ART_OUT})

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
  file(GLOB shared_scenes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/scenes/*.json)
  foreach(scene ${shared_scenes})
    get_filename_component(file_name ${scene} NAME)
    set_property(GLOBAL PROPERTY ZUNO_SCENE_${file_name} ${scene})
  endforeach()
  foreach(folder scenes anim spritelib items)
    zuno_copy_data(${CMAKE_SOURCE_DIR}/content/${folder} ${CMAKE_BINARY_DIR}/content/${folder})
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

  set(ZUNO_SYNTH_COMMAND ${synth_command})
  set(ZUNO_SYNTH_DEPENDS ${synth_depends})
  zuno_sounds(${CMAKE_SOURCE_DIR}/content/sounds ${ZUNO_SOUND_OUT})

  # ---- rooms ---------------------------------------------------------------------------------
  file(GLOB room_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/rooms/*)
  foreach(dir ${room_dirs})
    if(IS_DIRECTORY ${dir})
      get_filename_component(room ${dir} NAME)
      if(NOT room MATCHES "^[a-z0-9-]+$")
        message(FATAL_ERROR "${dir}: a room folder's name is lower-case letters, digits and '-'")
      endif()
      zuno_room_content(${room} ${dir})
    endif()
  endforeach()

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
