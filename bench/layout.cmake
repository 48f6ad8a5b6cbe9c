if(TARGET stackorama_scenes AND TARGET stackorama_scene_render AND TARGET stackorama_platform AND TARGET stackorama_app_options)
  # A resize frame headless, and a window dragged to a new size every frame.
  stackorama_bench(bench_layout
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/layout.cpp ${CMAKE_CURRENT_LIST_DIR}/windowed_game.cpp
            ${PROJECT_SOURCE_DIR}/app/game_runtime.cpp
    DEPS stackorama_app_options stackorama_scenes stackorama_scene_render stackorama_platform stackorama_net_curl stackorama_assets
         stackorama_audio stackorama_uitext stackorama_ui)
  target_compile_definitions(bench_layout PRIVATE STACKORAMA_CONTENT_DIR="${STACKORAMA_CONTENT_DIR}")
  add_dependencies(bench_layout stackorama_content)
endif()
