# The fuzz targets (fuzz/, docs/reliability.md): libFuzzer programs built with clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer. ZUNO_FUZZ compiles everything with the
# fuzzer's coverage hooks (-fsanitize=fuzzer-no-link); only the targets link libFuzzer itself.
# The targets that play read the content of this build folder (zuno_content).

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ZUNO_FUZZ needs clang (libFuzzer): configure with CC=clang CXX=clang++")
endif()

add_library(zuno_fuzz_game STATIC fuzz/FuzzGame.cpp)
target_link_libraries(zuno_fuzz_game PUBLIC zuno_entry)
target_compile_definitions(zuno_fuzz_game PRIVATE ZUNO_FUZZ_CONTENT="${CMAKE_BINARY_DIR}/content")

set(ZUNO_FUZZ_TARGETS catalog_body image_decode wav_read ogg_read scene_file runner_script)
foreach(name ${ZUNO_FUZZ_TARGETS})
  add_executable(fuzz_${name} fuzz/${name}.cpp)
  target_link_libraries(fuzz_${name} PRIVATE zuno_fuzz_game)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_${name} zuno_content)
endforeach()
list(TRANSFORM ZUNO_FUZZ_TARGETS PREPEND fuzz_)
add_custom_target(zuno_fuzz DEPENDS ${ZUNO_FUZZ_TARGETS})
