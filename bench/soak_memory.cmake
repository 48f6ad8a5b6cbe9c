if(TARGET stackorama_scenes AND TARGET stackorama_app_options AND TARGET stackorama-scores AND TARGET stackorama-test-server)
  # The app's bot in the app's runtime, headless.
  stackorama_bench(bench_soak_memory
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/soak_memory.cpp ${PROJECT_SOURCE_DIR}/app/game_runtime.cpp ${PROJECT_SOURCE_DIR}/app/bot.cpp
            ${PROJECT_SOURCE_DIR}/app/bot_shopper.cpp ${PROJECT_SOURCE_DIR}/app/interrupt.cpp
    DEPS stackorama_app_options stackorama_scenes stackorama_net_platform stackorama_assets stackorama_audio stackorama_uitext stackorama_ui)
  target_include_directories(bench_soak_memory PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(bench_soak_memory PRIVATE STACKORAMA_CONTENT_DIR="${STACKORAMA_CONTENT_DIR}")
  target_compile_definitions(bench_soak_memory PRIVATE STACKORAMA_SCORES_PROGRAM="$<TARGET_FILE:stackorama-scores>"
                                                       STACKORAMA_TEST_SERVER_PROGRAM="$<TARGET_FILE:stackorama-test-server>")
  add_dependencies(bench_soak_memory stackorama_content stackorama-scores stackorama-test-server)
endif()
