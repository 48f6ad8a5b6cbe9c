// Generated player names such as "Fluffy Waffle": a word of the first list and one of the
// second, from <content>/services/player_names.json ({"first": [...], "second": [...]}).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct PlayerNameWords {
    std::vector<std::string> first;
    std::vector<std::string> second;

    // The running engine's content folder; a missing or broken file gives empty lists (logged).
    static PlayerNameWords load();
    static PlayerNameWords load(const std::filesystem::path& file);

    // The name a number picks: the same number, the same name. "Player" without any words.
    std::string pick(std::uint64_t number) const;
};
