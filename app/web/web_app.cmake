# The browser build of the executable: stackorama.js and .wasm, the content package
# stackorama.data, and the page that hosts them, all in <build>/web/.
set(web_out ${PROJECT_BINARY_DIR}/web)
set_target_properties(stackorama PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_out})
target_link_options(stackorama PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=[callMain]
  -sINVOKE_RUN=0
  -lidbfs.js
  "SHELL:--preload-file ${STACKORAMA_WEB_CONTENT}@/")
set_property(TARGET stackorama APPEND PROPERTY LINK_DEPENDS ${STACKORAMA_WEB_CONTENT}/.stamp)
# Compressed once here, for app/web/serve.py to send as they are.
add_custom_command(TARGET stackorama POST_BUILD
  COMMAND gzip -9 -k -f stackorama.js stackorama.wasm stackorama.data
  WORKING_DIRECTORY ${web_out} VERBATIM)

set(page_files ${web_out}/index.html)
add_custom_command(OUTPUT ${web_out}/index.html
  COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_CURRENT_LIST_DIR}/index.html -DWASM=${web_out}/stackorama.wasm
          -DOUT=${web_out}/index.html -P ${CMAKE_CURRENT_LIST_DIR}/stamp_page.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/index.html ${CMAKE_CURRENT_LIST_DIR}/stamp_page.cmake stackorama VERBATIM)
foreach(file page.js page.css)
  add_custom_command(OUTPUT ${web_out}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/${file} ${web_out}/${file}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${file} VERBATIM)
  list(APPEND page_files ${web_out}/${file})
endforeach()
add_custom_target(stackorama_page ALL DEPENDS ${page_files})
