# The desktop backend: SDL2 window, drawing, sound and input; linked into the zuno program.
find_package(SDL2 REQUIRED)
file(GLOB ZUNO_DESKTOP_SOURCES CONFIGURE_DEPENDS platform/backend/desktop/*.cpp app/desktop/*.cpp)
add_library(zuno_desktop STATIC ${ZUNO_DESKTOP_SOURCES})
target_include_directories(zuno_desktop PUBLIC ${SDL2_INCLUDE_DIRS})
target_link_libraries(zuno_desktop PUBLIC zuno_entry ${SDL2_LIBRARIES} ${CMAKE_DL_LIBS})
target_link_libraries(zuno PRIVATE zuno_desktop)
target_compile_definitions(zuno PRIVATE ZUNO_HAS_DESKTOP=1)

# The window test runs in the plain build: the system libraries behind the window (X11,
# D-Bus) keep allocations to the end, which a sanitizer build would report as leaks.
if(ZUNO_TESTS AND NOT ZUNO_SANITIZE)
  add_test(NAME DesktopWindowSmoke COMMAND ${CMAKE_SOURCE_DIR}/scripts/smoke-desktop.sh $<TARGET_FILE:zuno>)
  set_tests_properties(DesktopWindowSmoke PROPERTIES TIMEOUT 60)
  add_test(NAME DesktopWindowHiddenPauses COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/hidden-window.sh $<TARGET_FILE:zuno>)
  set_tests_properties(DesktopWindowHiddenPauses PROPERTIES TIMEOUT 60)
  # The kiosk: the close and the quit keys sent by xdotool change nothing; the corner quits.
  add_test(NAME DesktopKiosk COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/kiosk.sh $<TARGET_FILE:zuno>)
  set_tests_properties(DesktopKiosk PROPERTIES TIMEOUT 90)
  # The keyboard: Tab moves the highlight to Play, Enter presses it.
  add_test(NAME DesktopKeys COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/keys.sh $<TARGET_FILE:zuno>)
  set_tests_properties(DesktopKeys PROPERTIES TIMEOUT 60)
  # The desktop's animations switched off: the game reduces its motion.
  add_test(NAME DesktopReducedMotion COMMAND ${CMAKE_SOURCE_DIR}/tests/desktop/reduced-motion.sh $<TARGET_FILE:zuno>)
  set_tests_properties(DesktopReducedMotion PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)
  # The window's renderer itself, under a virtual display.
  add_executable(zuno_tests_window tests/desktop/SdlRendererWindowTest.cpp)
  target_link_libraries(zuno_tests_window PRIVATE zuno_desktop GTest::gtest_main)
  add_test(NAME DesktopRenderer COMMAND xvfb-run -a -s "-screen 0 640x480x24" $<TARGET_FILE:zuno_tests_window>)
  set_tests_properties(DesktopRenderer PROPERTIES TIMEOUT 60)
endif()

# The floor of the desktop start-up benchmark (bench/desktop-start.sh): a bare window.
add_executable(bare-window tools/bare-window/main.cpp)
target_include_directories(bare-window PRIVATE ${SDL2_INCLUDE_DIRS})
target_link_libraries(bare-window PRIVATE ${SDL2_LIBRARIES})
