/*
 * Reads two word lists from a JSON file and turns a number into a name with one word from each.
 * The lists are kept as a pair: if either comes out empty, load() drops both.
 */
#include "game/services/leaderboard/playerNames.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_library.h"
#include "engine/core/log.h"
#include "engine/serial/json_file.h"

namespace {
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::vector<std::string> words(const nlohmann::json& root, const char* key) {
    std::vector<std::string> list;
    const auto found = root.find(key);
    // A missing key or a value of another type gives an empty list, which load() treats as no
    // words at all.
    if (found == root.end() || !found->is_array()) return list;
    for (const auto& word : *found)
        if (word.is_string() && !word.get<std::string>().empty()) list.push_back(word.get<std::string>());
    return list;
}
}  // namespace

PlayerNameWords PlayerNameWords::load() {
    const std::filesystem::path file = engine::activeContentFile("services/player_names.json");
    return file.empty() ? PlayerNameWords{} : load(file);
}

PlayerNameWords PlayerNameWords::load(const std::filesystem::path& file) {
    const engine::Result<nlohmann::json> read = engine::readJsonFile(file, kMaxFileBytes, "profile");
    const nlohmann::json root = read ? read.value() : nlohmann::json();
    PlayerNameWords result;
    if (root.is_object()) result = {words(root, "first"), words(root, "second")};
    if (result.first.empty() || result.second.empty()) {
        engine::debugLog("[profile] " + file.string() + " holds no name words; players are called \"Player\"");
        return {};
    }
    return result;
}

std::string PlayerNameWords::pick(std::uint64_t number) const {
    if (first.empty() || second.empty()) return "Player";
    // The division moves on to the next second word once the first list is used up. With 3 first
    // and 2 second words, 4 picks first[1] and second[1], and 6 starts again at first[0] and
    // second[0].
    return first[number % first.size()] + " " + second[(number / first.size()) % second.size()];
}
