# Text for the UI: fonts, glyph atlas, UTF-8, rich-text markup and text layout.
find_package(glm REQUIRED)
find_library(STACKORAMA_STB_LIBRARY NAMES stb REQUIRED)

set(uitext_dir ${CMAKE_CURRENT_LIST_DIR})
stackorama_library(stackorama_uitext
  SOURCES
    ${uitext_dir}/font_face.cpp
    ${uitext_dir}/font_file_check.cpp
    ${uitext_dir}/font_set.cpp
    ${uitext_dir}/glyph_atlas.cpp
    ${uitext_dir}/line_breaking.cpp
    ${uitext_dir}/rich_text.cpp
    ${uitext_dir}/shaped_text.cpp
    ${uitext_dir}/text_block.cpp
    ${uitext_dir}/text_layout.cpp
    ${uitext_dir}/text_log.cpp
    ${uitext_dir}/utf8.cpp
  DEPS stackorama_core glm::glm ${STACKORAMA_STB_LIBRARY})
