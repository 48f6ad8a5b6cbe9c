# emscripten's built-in OpenAL over Web Audio.
if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
  target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
endif()
