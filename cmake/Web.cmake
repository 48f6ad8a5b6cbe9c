# The browser build (emcmake cmake ... with Debian's emscripten). Libraries Debian ships only
# for the desktop are compiled here from Debian's own source packages, fetched with
# `apt-get source` at configure time (scripts/install-deps adds the deb-src entry); nothing is
# vendored. Header-only libraries come from their Debian packages through a folder of links,
# since /usr/include as a whole would shadow emscripten's own C library.

set(web_sources ${PROJECT_BINARY_DIR}/sources)
set(web_headers ${PROJECT_BINARY_DIR}/headers)

# The unpacked tree of Debian source package `package`, in <build>/sources/<package>.
function(stackorama_debian_source package out_dir)
  set(dir ${web_sources}/${package})
  if(NOT EXISTS ${dir}/.unpacked)
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    execute_process(COMMAND apt-get source -q ${package} WORKING_DIRECTORY ${dir}
      RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE error)
    if(failed)
      message(FATAL_ERROR "apt-get source ${package} failed (run scripts/install-deps first, which adds the "
                          "deb-src entry it needs):\n${error}")
    endif()
    file(TOUCH ${dir}/.unpacked)
  endif()
  file(GLOB tree LIST_DIRECTORIES true ${dir}/${package}-*)
  list(FILTER tree EXCLUDE REGEX "\\.(dsc|xz|gz)$")
  set(${out_dir} ${tree} PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${web_headers})
foreach(link glm nlohmann stb)
  file(CREATE_LINK /usr/include/${link} ${web_headers}/${link} SYMBOLIC)
endforeach()

# Bullet: the three libraries the game uses, each from its one-file unity source, with
# Debian's compile definitions (single precision), so a drop lands exactly as on the desktop.
stackorama_debian_source(bullet bullet_tree)
add_library(web_bullet STATIC
  ${bullet_tree}/src/btLinearMathAll.cpp
  ${bullet_tree}/src/btBulletCollisionAll.cpp
  ${bullet_tree}/src/btBulletDynamicsAll.cpp)
target_include_directories(web_bullet SYSTEM PUBLIC ${bullet_tree}/src)
target_compile_options(web_bullet PRIVATE -w)
add_library(PkgConfig::BULLET ALIAS web_bullet)

# SQLite: its one-file amalgamation, generated from Debian's source tree by its own makefile.
stackorama_debian_source(sqlite3 sqlite_tree)
set(sqlite_amalgamation ${PROJECT_BINARY_DIR}/sqlite3/sqlite3.c)
if(NOT EXISTS ${sqlite_amalgamation})
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/sqlite3)
  execute_process(COMMAND sh -c "${sqlite_tree}/configure CC=gcc >/dev/null && make sqlite3.c >/dev/null"
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/sqlite3 RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not generate sqlite3.c from Debian's sqlite3 source")
  endif()
endif()
add_library(web_sqlite3 STATIC ${sqlite_amalgamation})
target_include_directories(web_sqlite3 SYSTEM PUBLIC ${PROJECT_BINARY_DIR}/sqlite3)
target_compile_definitions(web_sqlite3 PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_THREADSAFE=0)
target_compile_options(web_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS web_sqlite3)

# stb: Debian ships the implementations only inside a shared library, so they are compiled here.
add_library(web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/stb_implementations.c)
target_include_directories(web_stb SYSTEM PUBLIC ${web_headers} ${web_headers}/stb)
target_compile_options(web_stb PRIVATE -w)
set(STB_LIBRARY web_stb CACHE STRING "" FORCE)
set(STACKORAMA_STB_LIBRARY web_stb CACHE STRING "" FORCE)
set(STACKORAMA_STB_INCLUDE_DIR ${web_headers}/stb CACHE STRING "" FORCE)

# WebGL 2 stands in for GL ES 3; GLFW and OpenAL are emscripten's own.
set(STACKORAMA_GLES_LIBRARY "-sMAX_WEBGL_VERSION=2" CACHE STRING "" FORCE)
set(CMAKE_FIND_PACKAGE_PREFER_CONFIG TRUE)
foreach(package glfw3 glm nlohmann_json OpenAL Threads SQLite3)
  set(${package}_DIR ${PROJECT_SOURCE_DIR}/cmake/web/packages CACHE PATH "" FORCE)
endforeach()
set(STACKORAMA_WEB_HEADERS ${web_headers})

# Exceptions stay on: the save reader reports a damaged file by throwing.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The content: a desktop build's generated content folder, made smaller for the download by
# app/web/pack_content into a package that emscripten preloads (<build>/package).
set(STACKORAMA_NATIVE_CONTENT "" CACHE PATH "The content folder of a desktop build (build/content)")
if(NOT EXISTS ${STACKORAMA_NATIVE_CONTENT}/models/manifest.json)
  message(FATAL_ERROR "STACKORAMA_NATIVE_CONTENT must name a desktop build's content folder (build it first)")
endif()
set(STACKORAMA_CONTENT_DIR /content)
set(STACKORAMA_WEB_CONTENT ${PROJECT_BINARY_DIR}/package)
file(GLOB_RECURSE native_content ${STACKORAMA_NATIVE_CONTENT}/*.json ${STACKORAMA_NATIVE_CONTENT}/*.obj
  ${STACKORAMA_NATIVE_CONTENT}/*.png ${STACKORAMA_NATIVE_CONTENT}/*.wav)
add_custom_command(OUTPUT ${STACKORAMA_WEB_CONTENT}/.stamp
  COMMAND ${PROJECT_SOURCE_DIR}/app/web/pack_content ${STACKORAMA_NATIVE_CONTENT} ${STACKORAMA_WEB_CONTENT}
  DEPENDS ${native_content} ${PROJECT_SOURCE_DIR}/app/web/pack_content
  COMMENT "Packing the browser's content"
  VERBATIM)
add_custom_target(stackorama_content DEPENDS ${STACKORAMA_WEB_CONTENT}/.stamp)
