# Not a benchmark: a demo of the items' physics. Headless it prints what it saw; with
# --window or --screenshot it draws the tower lit (run under xvfb-run without a display).
if(TARGET stackorama_scenes AND TARGET stackorama_scene_render AND TARGET stackorama_platform)
  add_executable(physics_demo ${CMAKE_CURRENT_LIST_DIR}/physics_demo.cpp)
  target_link_libraries(physics_demo PRIVATE stackorama_scenes stackorama_scene_render stackorama_platform)
  target_compile_definitions(physics_demo PRIVATE STACKORAMA_CONTENT_DIR="${STACKORAMA_CONTENT_DIR}")
  stackorama_warnings(physics_demo)
  add_dependencies(physics_demo content_models)
  add_test(NAME physics_demo_help COMMAND physics_demo --help)
  set_tests_properties(physics_demo_help PROPERTIES PASS_REGULAR_EXPRESSION "^usage: physics_demo " TIMEOUT 10)
endif()
