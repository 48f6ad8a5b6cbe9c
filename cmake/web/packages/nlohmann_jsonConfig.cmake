# Debian's header-only nlohmann-json, through the browser build's folder of header links.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${STACKORAMA_WEB_HEADERS})
endif()
