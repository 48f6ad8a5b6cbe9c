if(TARGET stackorama_render AND TARGET stackorama_platform)
  stackorama_bench(render_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/render.cpp DEPS stackorama_render stackorama_platform)
endif()
