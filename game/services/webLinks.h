// The game's configured web addresses, from <content>/services/links.json. A missing file,
// section or address reads as empty (logged once per load); an empty address opens nothing.
#pragma once

#include <filesystem>
#include <string>

struct WebLinks {
    // "share": the microblogging service's compose address and the game's store pages.
    std::string shareCompose;
    std::string playStore;
    std::string appStore;
    std::string itchio;

    // The running engine's content folder.
    static WebLinks load();
    static WebLinks load(const std::filesystem::path& file);
};
