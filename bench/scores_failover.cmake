if(TARGET stackorama-scores)
  find_package(nlohmann_json REQUIRED)
  # The scores service through a Sentinel failover on loopback: the outage and what was lost.
  add_executable(bench_scores_failover ${CMAKE_CURRENT_LIST_DIR}/scores_failover.cpp)
  target_include_directories(bench_scores_failover PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_scores_failover PRIVATE stackorama_scores_service PkgConfig::HTTPLIB nlohmann_json::nlohmann_json)
  target_compile_definitions(bench_scores_failover PRIVATE STACKORAMA_SCORES_PROGRAM="$<TARGET_FILE:stackorama-scores>")
  add_dependencies(bench_scores_failover stackorama-scores)
  stackorama_warnings(bench_scores_failover)
  # --help prints the usage and runs no failover.
  add_test(NAME bench_scores_failover_help COMMAND bench_scores_failover --help)
  set_tests_properties(bench_scores_failover_help PROPERTIES PASS_REGULAR_EXPRESSION "^usage: bench_scores_failover" TIMEOUT 10)
endif()
