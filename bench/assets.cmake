if(TARGET stackorama_model_generator)
  stackorama_bench(bench_assets SOURCES ${CMAKE_CURRENT_LIST_DIR}/assets.cpp DEPS stackorama_model_generator)
endif()
