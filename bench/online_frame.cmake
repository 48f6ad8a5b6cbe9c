if(TARGET stackorama_scenes AND TARGET stackorama_test_http_server)
  stackorama_bench(bench_online_frame
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/online_frame.cpp
    DEPS stackorama_scenes stackorama_net_curl stackorama_test_http_server)
endif()
