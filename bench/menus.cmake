if(TARGET stackorama_scenes AND TARGET stackorama_scene_render AND TARGET stackorama_platform AND TARGET stackorama_app_options)
  # Opens and closes the menus' panels in the game's window, as the app runs it.
  stackorama_bench(bench_menus
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/menus.cpp ${CMAKE_CURRENT_LIST_DIR}/counting_allocator.cpp ${CMAKE_CURRENT_LIST_DIR}/windowed_game.cpp
            ${PROJECT_SOURCE_DIR}/app/game_runtime.cpp
    DEPS stackorama_app_options stackorama_scenes stackorama_scene_render stackorama_platform stackorama_net_curl stackorama_assets
         stackorama_audio stackorama_uitext stackorama_ui)
  target_compile_definitions(bench_menus PRIVATE STACKORAMA_CONTENT_DIR="${STACKORAMA_CONTENT_DIR}")
  add_dependencies(bench_menus stackorama_content)
endif()
