if(TARGET stackorama_game)
  stackorama_bench(bench_services SOURCES ${CMAKE_CURRENT_LIST_DIR}/services.cpp DEPS stackorama_game)
endif()
