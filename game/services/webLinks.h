// The game's configured web addresses, from <content>/services/links.json. A missing file,
// section or address reads as empty (logged once per load); an empty address opens nothing.
// An about address that is not plain http(s) is logged and read as empty, so its button hides.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

struct WebLinks {
    // "share": the microblogging service's compose address and the game's store pages.
    std::string shareCompose;
    std::string playStore;
    std::string appStore;
    std::string itchio;
    // "about": the about panel's buttons, by these names in the order of the panel.
    static constexpr std::array<std::string_view, 9> kAboutNames = {
        "twitterGame",      "facebookGame",      "instagramGame",  "twitterPersonal", "mastodonPersonal",
        "facebookPersonal", "instagramPersonal", "patreonPersonal", "kofiPersonal"};
    std::array<std::string, 9> about;

    // The running engine's content folder.
    static WebLinks load();
    static WebLinks load(const std::filesystem::path& file);
};
