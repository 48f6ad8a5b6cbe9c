# Writes the page with the size of the game's code in it, for the loading bar:
# cmake -DPAGE=index.html -DWASM=stackorama.wasm -DOUT=web/index.html -P stamp_page.cmake
file(SIZE ${WASM} wasm_bytes)
file(READ ${PAGE} page)
string(REPLACE "@WASM_BYTES@" "${wasm_bytes}" page "${page}")
file(WRITE ${OUT} "${page}")
