if(TARGET stackorama_scenes AND TARGET stackorama_app_replay)
  # The bot's rounds recorded and played again in the app's headless runtime.
  stackorama_bench(bench_replay
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/replay.cpp ${PROJECT_SOURCE_DIR}/app/bot.cpp ${PROJECT_SOURCE_DIR}/app/bot_shopper.cpp
    DEPS stackorama_app_options stackorama_app_replay stackorama_test_support)
  target_include_directories(bench_replay PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(bench_replay PRIVATE STACKORAMA_CONTENT_DIR="${STACKORAMA_CONTENT_DIR}")
  add_dependencies(bench_replay stackorama_content)
endif()
