# The cost of a frame of play (the round's logic and the physics step) over stacks of food,
# built by playing through the real round on the generated content.
stackorama_bench(bench_items
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/items.cpp ${PROJECT_SOURCE_DIR}/tests/game/items/item_round.cpp
  DEPS stackorama_scenes stackorama_test_support)
target_compile_definitions(bench_items PRIVATE
  STACKORAMA_TEST_CONTENT_DIR="${STACKORAMA_CONTENT_DIR}"
  STACKORAMA_CATALOGUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}/content/catalogue")
add_dependencies(bench_items content_models)
