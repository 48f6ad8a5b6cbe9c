# The save record, its file codec and the `save` command. Included from game/CMakeLists.txt;
# built apart from the rest of the game because it needs only the engine's serial module.
find_package(nlohmann_json 3.10 REQUIRED)
stackorama_library(stackorama_gamedata
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gameDataFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/saveCommand.cpp
  DEPS stackorama_serial nlohmann_json::nlohmann_json)
