# add_qt_test(NAME SOURCES... [LIBS lib...] [WINDOW_SYSTEM])
# Builds a Qt Test executable and registers it with CTest, run headless. With WINDOW_SYSTEM it
# runs on Qt's X11 platform instead, under an X server and a window manager of its own
# (tests/x11/with-window-manager.sh), for what only a window system shows.
# The headless screen is as large as that X server's (tests/offscreen-screen.json): the programs'
# windows and the placements the tests store fit on it, as they do on a user's desktop.
function(add_qt_test name)
  cmake_parse_arguments(T "WINDOW_SYSTEM" "" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    set(T_SOURCES ${T_UNPARSED_ARGUMENTS})
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tw_options Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TW_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(T_WINDOW_SYSTEM)
    add_test(NAME ${name}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/x11/with-window-manager.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/offscreen-screen.json;ASAN_OPTIONS=detect_leaks=0")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# add_unprivileged_run(TEST)
# Registers TEST's program once more, run as an unprivileged user where the tests run as root,
# for its cases that need file rights (root's writes ignore them). Any other user had those cases
# in the normal run: this one is then reported skipped.
function(add_unprivileged_run name)
  add_test(NAME ${name}_unprivileged
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/run-unprivileged.sh $<TARGET_FILE:${name}>
                   ${PROJECT_SOURCE_DIR}/tests/fixtures)
  set_tests_properties(${name}_unprivileged PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0"
    SKIP_RETURN_CODE 77
    TIMEOUT 600)
endfunction()
