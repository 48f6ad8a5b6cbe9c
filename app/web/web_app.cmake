# The browser build of the executable: emscripten's stackorama.js and .wasm and the content
# package stackorama.data in <build>/game/, laid out with the page that hosts them, its
# service worker, manifest and icons in <build>/web/, which is what a web host serves.
set(game_out ${PROJECT_BINARY_DIR}/game)
set(web_out ${PROJECT_BINARY_DIR}/web)
set_target_properties(stackorama PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${game_out})
target_link_options(stackorama PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[callMain]
  -sINVOKE_RUN=0
  -lidbfs.js
  "SHELL:--preload-file ${STACKORAMA_WEB_CONTENT}@/")
set_property(TARGET stackorama APPEND PROPERTY LINK_DEPENDS ${STACKORAMA_WEB_CONTENT}/.stamp)

set(page_sources index.html page.js page.css service_worker.js manifest.webmanifest publish.cmake)
list(TRANSFORM page_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set(icons ${STACKORAMA_NATIVE_CONTENT}/icons/stackorama_192.png ${STACKORAMA_NATIVE_CONTENT}/icons/stackorama_512.png)
add_custom_command(OUTPUT ${web_out}/index.html ${web_out}/service_worker.js
  COMMAND ${CMAKE_COMMAND} -DGAME=${game_out} -DPAGE=${CMAKE_CURRENT_LIST_DIR}
          -DICONS=${STACKORAMA_NATIVE_CONTENT}/icons -DOUT=${web_out} -P ${CMAKE_CURRENT_LIST_DIR}/publish.cmake
  DEPENDS ${page_sources} ${icons} stackorama
  COMMENT "Laying out the browser's page in ${web_out}"
  VERBATIM)
add_custom_target(stackorama_page ALL DEPENDS ${web_out}/index.html)
