// Every JSON file the game reads, grown past its limit or cut short: the game plays on as it
// would without the file. Each starts from a sound file (the content's own, or a kept one) with a
// padding member the readers pass over, so only the size or the damage can refuse it.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/services/leaderboard/localPlayerProfile.h"
#include "game/services/leaderboard/playerNames.h"
#include "game/services/onlineAddresses.h"
#include "game/services/onlineScores/onlineAccount.h"
#include "game/services/webLinks.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScoresUrl = "https://scores.example";

nlohmann::json contentFile(const char* name) {
    std::ifstream in(fs::path(STACKORAMA_CONTENT_DIR) / "services" / name);
    return nlohmann::json::parse(in);
}

// A reader of one file: the file's name in the folder, a sound content for it, and whether the
// reader took it (false: it played on as without it).
struct Reader {
    const char* file;
    std::size_t limit;
    std::function<nlohmann::json()> sound;
    std::function<bool(const fs::path& folder)> took;
};

TEST(JsonFiles, AFileOverItsLimitOrCutShortIsReadAsNoFile) {
    const Reader readers[] = {
        {"links.json", 64 * 1024, [] { return contentFile("links.json"); },
         [](const fs::path& folder) { return !WebLinks::load(folder / "links.json").about[0].empty(); }},
        {"player_names.json", 64 * 1024, [] { return contentFile("player_names.json"); },
         [](const fs::path& folder) { return PlayerNameWords::load(folder / "player_names.json").pick(7) != "Player"; }},
        {"online.json", 64 * 1024, [] { return contentFile("online.json"); },
         [](const fs::path& folder) {
             onlineAddresses read;
             std::string error;
             return onlineAddresses::load(folder / "online.json", read, error);
         }},
        {onlineAccount::kFileName, 4096,
         [] {
             return nlohmann::json{{"scoresUrl", kScoresUrl}, {"player", "p1"}, {"token", "t1"}};
         },
         [](const fs::path& folder) { return onlineAccount::load(folder, kScoresUrl).state == KeptAccount::ok; }},
        {localPlayerProfile::kFileName, 4096,
         [] {
             return nlohmann::json{{"id", std::string(32, 'a')}, {"name", "Fluffy Waffle"}};
         },
         [](const fs::path& folder) {
             const auto profile = localPlayerProfile::loadOrCreate(folder, PlayerNameWords{});
             return profile && profile->id == std::string(32, 'a');
         }},
    };
    const struct {
        const char* name;
        bool taken;
        std::function<std::string(nlohmann::json sound, std::size_t limit)> write;
    } cases[] = {
        {"sound, padded a little", true,
         [](nlohmann::json sound, std::size_t) {
             sound["padding"] = "x";
             return sound.dump();
         }},
        {"one byte over the limit", false,
         [](nlohmann::json sound, std::size_t limit) {
             sound["padding"] = "";
             const std::size_t size = sound.dump().size();
             sound["padding"] = std::string(limit + 1 - size, 'x');
             return sound.dump();
         }},
        {"cut short", false,
         [](nlohmann::json sound, std::size_t) {
             const std::string text = sound.dump();
             return text.substr(0, text.size() - 2);
         }},
    };
    for (const Reader& reader : readers)
        for (const auto& c : cases) {
            testing_support::TempFolder folder;
            const std::string text = c.write(reader.sound(), reader.limit);
            std::ofstream(folder.path() / reader.file) << text;
            EXPECT_EQ(reader.took(folder.path()), c.taken) << reader.file << ", " << c.name << " (" << text.size() << " bytes)";
        }
}

}  // namespace
