stackorama_bench(bench_physics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/physics.cpp DEPS stackorama_physics)
