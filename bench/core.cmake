stackorama_bench(bench_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/core.cpp DEPS stackorama_game)
