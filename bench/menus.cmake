# Opens and closes the menus' panels in the game's window, as the app runs it.
stackorama_window_bench(bench_menus SOURCES ${CMAKE_CURRENT_LIST_DIR}/menus.cpp ${CMAKE_CURRENT_LIST_DIR}/counting_allocator.cpp)
