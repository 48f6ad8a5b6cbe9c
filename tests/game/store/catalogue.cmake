# The catalogue's records, files and discount and the items' wording, checked against the build's generated content.
stackorama_test(game_catalogue_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/catalogue_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/catalogue_content_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/item_look_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/item_wording_test.cpp
  DEPS stackorama_game stackorama_test_support)
target_compile_definitions(game_catalogue_tests PRIVATE
  STACKORAMA_TEST_CONTENT_DIR="${STACKORAMA_CONTENT_DIR}"
  STACKORAMA_CATALOGUE_SOURCE_DIR="${PROJECT_SOURCE_DIR}/content/catalogue")
add_dependencies(game_catalogue_tests content_models)
