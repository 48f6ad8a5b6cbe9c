# Boots the game as the app does and lets the app's bot play, so it builds both in.
stackorama_window_bench(bench_frame_budget
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_budget.cpp ${CMAKE_CURRENT_LIST_DIR}/counting_allocator.cpp
          ${PROJECT_SOURCE_DIR}/app/bot.cpp ${PROJECT_SOURCE_DIR}/app/bot_shopper.cpp ${PROJECT_SOURCE_DIR}/app/interrupt.cpp)
