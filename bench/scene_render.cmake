if(TARGET stackorama_scene_render AND TARGET stackorama_platform)
  stackorama_bench(bench_scene_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_render.cpp
    DEPS stackorama_scene_render stackorama_scene_components stackorama_platform stackorama_assets)
  target_compile_definitions(bench_scene_render PRIVATE STACKORAMA_CONTENT_DIR="${STACKORAMA_CONTENT_DIR}")
  add_dependencies(bench_scene_render content_models)
endif()
