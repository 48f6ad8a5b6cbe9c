if(TARGET stackorama_scores_service)
  # Redis memory of the scores service's data with a million players, on loopback.
  add_executable(bench_scores_memory ${CMAKE_CURRENT_LIST_DIR}/scores_memory.cpp)
  target_include_directories(bench_scores_memory PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_scores_memory PRIVATE stackorama_scores_service)
  stackorama_warnings(bench_scores_memory)
  # --help prints the usage and fills no Redis.
  add_test(NAME bench_scores_memory_help COMMAND bench_scores_memory --help)
  set_tests_properties(bench_scores_memory_help PROPERTIES PASS_REGULAR_EXPRESSION "^usage: bench_scores_memory " TIMEOUT 10)
endif()
