# A GoogleTest executable that needs a display. CTest runs it under its own Xvfb, so it works on
# machines and CI runners without one; the test skips itself when no display can be opened.
include_guard(GLOBAL)
find_program(STACKORAMA_XVFB_RUN xvfb-run)

function(stackorama_display_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  stackorama_warnings(${name})
  if(STACKORAMA_XVFB_RUN)
    add_test(NAME ${name} COMMAND ${STACKORAMA_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
  else()
    message(STATUS "xvfb-run not found: ${name} runs on the current display, and skips without one")
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS display SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(STACKORAMA_SANITIZE)
    # Mesa's drivers leak small allocations and are unloaded before the leak check, so their
    # reports cannot be suppressed by module; leaks of our own code show in the headless tests.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "LSAN_OPTIONS=detect_leaks=0")
  endif()
endfunction()
