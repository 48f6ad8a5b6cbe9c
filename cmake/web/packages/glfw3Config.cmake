# emscripten's built-in GLFW 3.
if(NOT TARGET glfw)
  add_library(glfw INTERFACE IMPORTED GLOBAL)
  target_link_options(glfw INTERFACE -sUSE_GLFW=3)
endif()
