if(TARGET stackorama_scenes AND TARGET stackorama_scene_render AND TARGET stackorama_platform AND TARGET stackorama_app_options)
  # Boots the game as the app does and lets the app's bot play, so it builds both in.
  stackorama_bench(bench_frame_budget
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_budget.cpp ${CMAKE_CURRENT_LIST_DIR}/counting_allocator.cpp ${PROJECT_SOURCE_DIR}/app/game_runtime.cpp
            ${PROJECT_SOURCE_DIR}/app/bot.cpp ${PROJECT_SOURCE_DIR}/app/bot_shopper.cpp
            ${PROJECT_SOURCE_DIR}/app/interrupt.cpp
    DEPS stackorama_app_options stackorama_scenes stackorama_scene_render stackorama_platform stackorama_net_platform stackorama_assets
         stackorama_audio stackorama_uitext stackorama_ui)
  target_compile_definitions(bench_frame_budget PRIVATE STACKORAMA_CONTENT_DIR="${STACKORAMA_CONTENT_DIR}")
  add_dependencies(bench_frame_budget stackorama_content)
endif()
