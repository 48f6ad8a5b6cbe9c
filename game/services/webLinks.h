// The game's configured web addresses, from <content>/services/links.json. A missing file,
// section or address reads as empty (logged once per load); an empty address opens nothing.
// An about address that is not plain http(s) is logged and read as empty, so its button hides.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "game/ui/panels/aboutLinks.h"

struct WebLinks {
    // "share": the microblogging service's compose address, the game's store pages and its
    // browser build.
    std::string shareCompose;
    std::string playStore;
    std::string appStore;
    std::string itchio;
    // The browser build's address: a shared round is a link there with the replay after "#replay=".
    std::string browserGame;
    // "about": the about panel's addresses, by aboutLink, each under its kAboutLinkNames key.
    std::array<std::string, kAboutLinkCount> about;

    // The running engine's content folder.
    static WebLinks load();
    static WebLinks load(const std::filesystem::path& file);
};
