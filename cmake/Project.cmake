# Shared compile settings for every Stackorama target.

# Which platform's half of each engine interface (window, files, URL opening) is built: a
# source named *_desktop.cpp or *_web.cpp.
if(EMSCRIPTEN)
  set(STACKORAMA_PLATFORM web)
else()
  set(STACKORAMA_PLATFORM desktop)
endif()

# The engine's contract checks (engine/core/assert.h) stay on in the optimized builds the suite,
# the benchmarks and the app run as; a Release build (the browser's) leaves them out.
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_definitions(STACKORAMA_ASSERTS)
endif()

if(STACKORAMA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Applies the project's warning set to a target of our own (never to third-party code).
function(stackorama_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wdouble-promotion
    -Wno-missing-field-initializers)
  if(EMSCRIPTEN)
    # EM_ASM's $0 arguments, and clang 14's std::experimental coroutines (see engine/core/coroutine.h).
    target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
  endif()
  if(STACKORAMA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A library of ours: sources listed by the caller, headers found from the repository root
# (#include "engine/core/node.h").
function(stackorama_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  stackorama_warnings(${name})
endfunction()

# A GoogleTest executable registered with CTest. LABELS lets a run pick e.g. "display" tests.
function(stackorama_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  stackorama_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

include(GoogleTest)

# Adds every listed subfolder that has a CMakeLists.txt, so modules can land independently.
function(stackorama_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
