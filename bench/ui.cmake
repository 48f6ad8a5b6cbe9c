if(TARGET stackorama_ui)
  stackorama_bench(bench_ui SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui.cpp DEPS stackorama_ui)
endif()
