if(TARGET stackorama-scores)
  find_package(nlohmann_json REQUIRED)
  # A bounded load test of the scores service on loopback: its own Redis and instances.
  add_executable(bench_scores_load ${CMAKE_CURRENT_LIST_DIR}/scores_load.cpp)
  target_include_directories(bench_scores_load PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_scores_load PRIVATE stackorama_core stackorama_verifier PkgConfig::HTTPLIB nlohmann_json::nlohmann_json)
  target_compile_definitions(bench_scores_load PRIVATE STACKORAMA_SCORES_PROGRAM="$<TARGET_FILE:stackorama-scores>")
  add_dependencies(bench_scores_load stackorama-scores)
  stackorama_warnings(bench_scores_load)
  # --help prints the usage and runs no load test.
  add_test(NAME bench_scores_load_help COMMAND bench_scores_load --help)
  set_tests_properties(bench_scores_load_help PROPERTIES PASS_REGULAR_EXPRESSION "^usage: bench_scores_load " TIMEOUT 10)
endif()
