# A GoogleTest executable that needs a display. CTest runs it under its own Xvfb, so it works on
# machines and CI runners without one; the test skips itself when no display can be opened.
include_guard(GLOBAL)
find_program(STACKORAMA_XVFB_RUN xvfb-run)

# XVFB_SCREEN: the virtual screen, when a test needs more than 1280x1024. PARTS: one CTest test
# per word, running the tests whose names contain it, so the parts run side by side.
function(stackorama_display_test name)
  cmake_parse_arguments(ARG "" "XVFB_SCREEN" "SOURCES;DEPS;PARTS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  stackorama_warnings(${name})
  if(NOT ARG_XVFB_SCREEN)
    set(ARG_XVFB_SCREEN 1280x1024)
  endif()
  set(parts "-")  # "-": one test running all of it
  if(ARG_PARTS)
    set(parts ${ARG_PARTS})
  endif()
  set(tests "")
  foreach(part IN LISTS parts)
    set(test_name ${name})
    set(filter "")
    if(NOT part STREQUAL "-")
      set(test_name ${name}_${part})
      set(filter --gtest_filter=*${part}*)
    endif()
    if(STACKORAMA_XVFB_RUN)
      add_test(NAME ${test_name} COMMAND ${STACKORAMA_XVFB_RUN} -a -s "-screen 0 ${ARG_XVFB_SCREEN}x24" $<TARGET_FILE:${name}> ${filter})
    else()
      message(STATUS "xvfb-run not found: ${test_name} runs on the current display, and skips without one")
      add_test(NAME ${test_name} COMMAND ${name} ${filter})
    endif()
    list(APPEND tests ${test_name})
  endforeach()
  set_tests_properties(${tests} PROPERTIES LABELS display SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(STACKORAMA_SANITIZE)
    # Mesa's drivers leak small allocations and are unloaded before the leak check, so their
    # reports cannot be suppressed by module; leaks of our own code show in the headless tests.
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "LSAN_OPTIONS=detect_leaks=0")
  endif()
endfunction()
