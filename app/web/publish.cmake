# Lays out in OUT what a web host serves: the game's code and content, the page's script and
# style, its manifest and icons, each named by its content's hash so that a host may let
# browsers keep them for good; the page (index.html) and the service worker naming them keep
# their names and are revalidated. Each file has its brotli (.br) and gzip (.gz) copies beside it.
#   cmake -DGAME=<emscripten's output> -DPAGE=app/web -DICONS=<content>/icons -DOUT=<build>/web -P publish.cmake
cmake_minimum_required(VERSION 3.21)
set(published "")

# Copies SOURCE to OUT as STEM.<hash>.EXT and names it in OUT_NAME.
function(publish source stem extension out_name)
  file(SHA256 ${source} hash)
  string(SUBSTRING ${hash} 0 12 hash)
  set(name ${stem}.${hash}.${extension})
  if(NOT EXISTS ${OUT}/${name})
    file(COPY_FILE ${source} ${OUT}/${name})
  endif()
  set(${out_name} ${name} PARENT_SCOPE)
  set(published ${published} ${name} PARENT_SCOPE)
endfunction()

# Writes TEMPLATE with its @NAMES@ filled in to TARGET.
function(fill template target)
  file(READ ${template} text)
  string(CONFIGURE "${text}" text @ONLY)
  file(WRITE ${target} "${text}")
endfunction()

file(MAKE_DIRECTORY ${OUT})
publish(${GAME}/stackorama.js stackorama js CODE)
publish(${GAME}/stackorama.wasm stackorama wasm WASM)
publish(${GAME}/stackorama.data stackorama data CONTENT)
publish(${PAGE}/page.js page js PAGE_JS)
publish(${PAGE}/page.css page css PAGE_CSS)
publish(${ICONS}/stackorama_192.png icon-192 png ICON_192)
publish(${ICONS}/stackorama_512.png icon-512 png ICON_512)
fill(${PAGE}/manifest.webmanifest ${OUT}/manifest.tmp)
publish(${OUT}/manifest.tmp manifest webmanifest MANIFEST)
file(REMOVE ${OUT}/manifest.tmp)

# A new build is a new version of the service worker, which keeps this build's files; the
# page asks for the worker of its own version.
string(SHA256 VERSION "${published}")
string(SUBSTRING ${VERSION} 0 12 VERSION)
list(JOIN published "\", \"" FILES)
set(FILES "\"${FILES}\"")
fill(${PAGE}/service_worker.js ${OUT}/service_worker.js)
# The loading bar's share of the code (the content package's loader tells its own size).
file(SIZE ${GAME}/stackorama.wasm WASM_BYTES)
set(GAME_FILES "{\"stackorama.js\": \"${CODE}\", \"stackorama.wasm\": \"${WASM}\", \"stackorama.data\": \"${CONTENT}\"}")
fill(${PAGE}/index.html ${OUT}/index.html)

# An earlier build's files go; a hashed file's copies are made once, the page's every time.
file(GLOB present RELATIVE ${OUT} ${OUT}/*)
foreach(file ${present})
  string(REGEX REPLACE "\\.(br|gz)$" "" original ${file})
  if(NOT original IN_LIST published AND NOT original MATCHES "^(index.html|service_worker.js)$")
    file(REMOVE ${OUT}/${file})
  endif()
endforeach()
# Written beside and renamed, so an interrupted build leaves no half a copy to be kept.
foreach(file ${published} index.html service_worker.js)
  if(NOT EXISTS ${OUT}/${file}.gz OR file MATCHES "^(index.html|service_worker.js)$")
    execute_process(COMMAND brotli -q 11 -f -o ${file}.br.part ${file} WORKING_DIRECTORY ${OUT} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND gzip -9 -n -c ${file} OUTPUT_FILE ${OUT}/${file}.gz.part WORKING_DIRECTORY ${OUT} COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${OUT}/${file}.br.part ${OUT}/${file}.br)
    file(RENAME ${OUT}/${file}.gz.part ${OUT}/${file}.gz)
  endif()
endforeach()
