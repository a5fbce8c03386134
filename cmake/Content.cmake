# Game content built from the sources in the repository (docs/content.md):
#   pictures: content/art/manifest.json lists each SVG and its PNG size; rsvg-convert renders
#             them into ${CMAKE_BINARY_DIR}/content/art/NAME.png, next to a copy of the manifest,
#             and pngquant and optipng shrink them (OptimizePng.cmake);
#   catalogue sample: tools/catalog-server/sample/icon-*.svg -> ${CMAKE_BINARY_DIR}/catalog-sample/
#             at 256 x 256, with a copy of the sample's catalog.json when there is one;
#   data:     content/scenes, anim, spritelib and items (JSON) are copied as they are into
#             ${CMAKE_BINARY_DIR}/content/, so that folder is the whole content the game loads;
#   sounds:   content/sounds/NAME.json recipes -> ${CMAKE_BINARY_DIR}/content/sounds/NAME.ogg: the
#             synth tool renders a WAV, soundenc compresses it (both built here for the host;
#             a web build names a host-built synth in ZUNO_HOST_SYNTH, soundenc beside it);
#   rooms:    rooms/<room>/scenes/*.json beside the other scenes; rooms/<room>/art (manifest),
#             sounds, anim, spritelib and items into <kind>/<room>/ of the content folder, so
#             a room's asset names are "<room>/<name>".
# Each file is one custom command with its own dependencies, so only what changed is rebuilt.
# Everything hangs off the target zuno_content, which the game's executable depends on.

# One SVG -> PNG at an exact size; `deps` are further SVGs that it draws from. Pictures of the
# game are then shrunk (OptimizePng.cmake); `optimize` is OFF for the catalogue's sample icons.
option(ZUNO_SHRINK_PICTURES "Shrink the rasterized pictures with pngquant and optipng (OFF: as rendered, a quicker build for checks)" ON)
function(zuno_rasterize svg png width height deps)
  set(optimize ${ZUNO_SHRINK_PICTURES})
  if(ARGC GREATER 5)
    set(optimize ${ARGV5})
  endif()
  if(optimize)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${ZUNO_RSVG_CONVERT} --width ${width} --height ${height} --output ${png}.svg.png ${svg}
      COMMAND ${CMAKE_COMMAND} -DIN=${png}.svg.png -DOUT=${png} -DPNGQUANT=${ZUNO_PNGQUANT} -DOPTIPNG=${ZUNO_OPTIPNG}
              -P ${CMAKE_SOURCE_DIR}/cmake/OptimizePng.cmake
      COMMAND ${CMAKE_COMMAND} -E remove ${png}.svg.png
      DEPENDS ${svg} ${deps} ${CMAKE_SOURCE_DIR}/cmake/OptimizePng.cmake
      COMMENT "Rasterizing ${svg}"
      VERBATIM)
  else()
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${ZUNO_RSVG_CONVERT} --width ${width} --height ${height} --output ${png}.part ${svg}
      COMMAND ${CMAKE_COMMAND} -E rename ${png}.part ${png}
      DEPENDS ${svg} ${deps}
      COMMENT "Rasterizing ${svg}"
      VERBATIM)
  endif()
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

# Every recipe <recipe_dir>/NAME.json becomes <out_dir>/NAME.ogg: the synth tool renders it to
# a WAV (kept in sound-wav/ of the build, for comparing), soundenc compresses it. Without
# oggenc the WAV itself is shipped.
function(zuno_sounds recipe_dir out_dir)
  if(NOT ZUNO_SYNTH_COMMAND)
    return()
  endif()
  file(GLOB recipes CONFIGURE_DEPENDS ${recipe_dir}/*.json)
  file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR}/content/sounds ${out_dir})
  set(wav_dir ${CMAKE_BINARY_DIR}/sound-wav/${rel})
  if(recipes)
    file(MAKE_DIRECTORY ${out_dir} ${wav_dir})
  endif()
  foreach(recipe ${recipes})
    get_filename_component(name ${recipe} NAME_WE)
    add_custom_command(
      OUTPUT ${wav_dir}/${name}.wav
      COMMAND ${ZUNO_SYNTH_COMMAND} ${recipe} ${wav_dir}/${name}.wav
      DEPENDS ${recipe} ${ZUNO_SYNTH_DEPENDS}
      COMMENT "Synthesizing ${name}.wav"
      VERBATIM)
    if(ZUNO_SOUNDENC_COMMAND)
      add_custom_command(
        OUTPUT ${out_dir}/${name}.ogg
        COMMAND ${ZUNO_SOUNDENC_COMMAND} ${wav_dir}/${name}.wav ${out_dir}/${name}.ogg
        DEPENDS ${wav_dir}/${name}.wav ${ZUNO_SOUNDENC_DEPENDS}
        COMMENT "Compressing ${name}.ogg"
        VERBATIM)
      list(APPEND ZUNO_CONTENT_FILES ${out_dir}/${name}.ogg)
    else()
      zuno_copy(${wav_dir}/${name}.wav ${out_dir}/${name}.wav)
    endif()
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
  find_program(ZUNO_PNGQUANT pngquant)
  find_program(ZUNO_OPTIPNG optipng)
  if(NOT ZUNO_PNGQUANT OR NOT ZUNO_OPTIPNG)
    message(WARNING "pngquant or optipng was not found: the pictures ship unshrunk. "
                    "Install them with: apt-get install pngquant optipng")
  endif()

  if(NOT ZUNO_RSVG_CONVERT)
    message(WARNING "rsvg-convert was not found: the game's pictures are not built. "
                    "Install it with: apt-get install librsvg2-bin")
  else()
    zuno_pictures(${ZUNO_ART_DIR} ${ZUNO_ART_OUT})

    # the catalogue service's sample icons, and its sample catalogue if it has one
    file(GLOB sample_icons CONFIGURE_DEPENDS ${ZUNO_SAMPLE_DIR}/icon-*.svg)
    foreach(svg ${sample_icons})
      get_filename_component(name ${svg} NAME_WE)
      zuno_rasterize(${svg} ${ZUNO_SAMPLE_OUT}/${name}.png 256 256 "" OFF)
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
  find_program(ZUNO_OGGENC oggenc)
  set(synth_command)
  set(synth_depends)
  set(soundenc_command)
  set(soundenc_depends)
  if(NOT EMSCRIPTEN)
    add_library(zuno_synth_core STATIC tools/synth/Synth.cpp tools/synth/Wav.cpp tools/synth/Levels.cpp tools/synth/Master.cpp)
    target_include_directories(zuno_synth_core PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(zuno_synth_core PUBLIC nlohmann_json::nlohmann_json)
    add_executable(zuno_synth tools/synth/main.cpp)
    set_target_properties(zuno_synth PROPERTIES OUTPUT_NAME synth)
    target_link_libraries(zuno_synth PRIVATE zuno_synth_core)
    add_library(zuno_soundenc_core STATIC tools/soundenc/SoundEncode.cpp)
    target_link_libraries(zuno_soundenc_core PUBLIC zuno_synth_core zuno_platform)
    add_executable(zuno_soundenc tools/soundenc/main.cpp)
    set_target_properties(zuno_soundenc PROPERTIES OUTPUT_NAME soundenc)
    target_link_libraries(zuno_soundenc PRIVATE zuno_soundenc_core)
    # The browser build's packer (tools/packer), built for the host like the synth.
    add_library(zuno_packer_core STATIC tools/packer/Packs.cpp)
    target_include_directories(zuno_packer_core PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(zuno_packer_core PUBLIC nlohmann_json::nlohmann_json)
    add_executable(zuno_packer tools/packer/main.cpp)
    set_target_properties(zuno_packer PROPERTIES OUTPUT_NAME packer)
    target_link_libraries(zuno_packer PRIVATE zuno_packer_core)
    set(synth_command $<TARGET_FILE:zuno_synth>)
    set(synth_depends zuno_synth)
    set(soundenc_command $<TARGET_FILE:zuno_soundenc>)
    set(soundenc_depends zuno_soundenc)
  elseif(ZUNO_HOST_SYNTH)
    # The host's other content tools are built beside its synth.
    get_filename_component(host_tools ${ZUNO_HOST_SYNTH} DIRECTORY)
    set(synth_command ${ZUNO_HOST_SYNTH})
    set(synth_depends ${ZUNO_HOST_SYNTH})
    set(soundenc_command ${host_tools}/soundenc)
    set(soundenc_depends ${host_tools}/soundenc)
  else()
    message(STATUS "Sounds are not rendered in this cross build: set ZUNO_HOST_SYNTH to a host-built synth")
  endif()
  if(NOT ZUNO_OGGENC)
    message(WARNING "oggenc was not found: the sounds ship as WAV files. Install it with: apt-get install vorbis-tools")
    set(soundenc_command)
  endif()

  set(ZUNO_SYNTH_COMMAND ${synth_command})
  set(ZUNO_SYNTH_DEPENDS ${synth_depends})
  set(ZUNO_SOUNDENC_COMMAND ${soundenc_command})
  set(ZUNO_SOUNDENC_DEPENDS ${soundenc_depends})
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

  # The list of the content folder's files (relative paths, one a line), so that what the
  # browser's packs carry is what this build makes, never a file left from an earlier one.
  set(ZUNO_CONTENT_OUTPUTS ${ZUNO_CONTENT_FILES})
  set(relative)
  foreach(f ${ZUNO_CONTENT_FILES})
    file(RELATIVE_PATH r ${CMAKE_BINARY_DIR}/content ${f})
    if(NOT r MATCHES "^\\.\\.")
      string(APPEND relative "${r}\n")
    endif()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/content-files.txt.new "${relative}")
  file(COPY_FILE ${CMAKE_BINARY_DIR}/content-files.txt.new ${CMAKE_BINARY_DIR}/content-files.txt ONLY_IF_DIFFERENT)
  set_property(GLOBAL PROPERTY ZUNO_CONTENT_OUTPUTS ${ZUNO_CONTENT_FILES})
endfunction()
zuno_add_content()

# Hooked up once every target of this directory exists, so that this file may be included
# before or after the executables and tests are defined.
function(zuno_content_hook_up)
  if(TARGET zuno)
    add_dependencies(zuno zuno_content)
  endif()
  if(TARGET zuno_tests_app AND TARGET zuno_synth_core)
    target_link_libraries(zuno_tests_app PRIVATE zuno_synth_core zuno_soundenc_core zuno_packer_core)
  endif()
endfunction()
cmake_language(DEFER CALL zuno_content_hook_up)
