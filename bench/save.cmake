if(TARGET stackorama_gamedata)
  stackorama_bench(bench_save SOURCES ${CMAKE_CURRENT_LIST_DIR}/save.cpp DEPS stackorama_gamedata)
endif()
