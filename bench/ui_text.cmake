if(TARGET stackorama_uitext)
  stackorama_bench(bench_ui_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_text.cpp DEPS stackorama_uitext)
endif()
