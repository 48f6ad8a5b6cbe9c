# The replay file's codec and its text for a link, built apart from the rest of the game: it needs nothing else, so
# its fuzz target and tools link it alone.
stackorama_library(stackorama_replay_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/replayFile.cpp ${CMAKE_CURRENT_LIST_DIR}/replayLink.cpp)
