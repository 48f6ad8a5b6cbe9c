# A resize frame headless, and a window dragged to a new size every frame.
stackorama_window_bench(bench_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/layout.cpp)
