# Debian's header-only glm, through the browser build's folder of header links.
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED GLOBAL)
  target_include_directories(glm::glm SYSTEM INTERFACE ${STACKORAMA_WEB_HEADERS})
endif()
