if(TARGET stackorama_verifier_game)
  # Replays verified per core: the figure that sizes the verifier workers for a submit rate.
  add_executable(bench_verify_replays ${CMAKE_CURRENT_LIST_DIR}/verify_replays.cpp)
  target_include_directories(bench_verify_replays PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_verify_replays PRIVATE stackorama_verifier_game stackorama_test_support)
  target_compile_definitions(bench_verify_replays PRIVATE STACKORAMA_EXE="$<TARGET_FILE:stackorama>")
  add_dependencies(bench_verify_replays stackorama)
  stackorama_warnings(bench_verify_replays)
  # --help prints the usage and verifies nothing.
  add_test(NAME bench_verify_replays_help COMMAND bench_verify_replays --help)
  set_tests_properties(bench_verify_replays_help PROPERTIES PASS_REGULAR_EXPRESSION "^usage: bench_verify_replays" TIMEOUT 10)
endif()
