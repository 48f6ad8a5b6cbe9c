// A FIFO (or any file that is not a regular one) under the name of a file the game opens: each
// reader and writer refuses it at once, without waiting for the other end, and leaves it as it
// is. A reader that did wait is let go by the test, which opens the other end itself.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_library.h"
#include "engine/assets/png_io.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/serial/json_file.h"
#include "game/services/Analytics.h"
#include "game/services/leaderboard/playerNames.h"
#include "game/services/onlineAddresses.h"
#include "game/services/onlineScores/onlineAccount.h"
#include "game/services/webLinks.h"
#include "game/store/catalogueFile.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs `open` on a FIFO named `name` in `folder`; true when it came back by itself.
bool returnsAtOnce(const fs::path& folder, const std::string& name, const std::function<void()>& open) {
    const fs::path fifo = folder / name;
    if (mkfifo(fifo.c_str(), 0600) != 0) return false;
    std::future<void> done = std::async(std::launch::async, open);
    const bool atOnce = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Both ends, so that a reader or a writer that waits is let go either way.
    for (int i = 0; !atOnce && done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready && i < 500; ++i) {
        const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    done.wait();
    EXPECT_TRUE(fs::is_fifo(fifo)) << "left as it is";
    return atOnce;
}

TEST(FifoFiles, EveryFileTheGameOpensRefusesAFifoWithoutWaiting) {
    // A writer let go by the test finds no reader left.
    signal(SIGPIPE, SIG_IGN);
    testing_support::TempFolder folder;
    const fs::path dir = folder.path();
    engine::Engine engine{engine::EngineOptions{.echoLog = false, .dataFolder = dir}};
    engine::AssetLibrary assets(dir);
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"links.json", [&] { EXPECT_TRUE(WebLinks::load(dir / "links.json").about[0].empty()); }},
        {"player_names.json", [&] { EXPECT_EQ(PlayerNameWords::load(dir / "player_names.json").pick(7), "Player"); }},
        {"addresses.json",
         [&] {
             onlineAddresses read;
             std::string error;
             EXPECT_FALSE(onlineAddresses::load(dir / "addresses.json", read, error));
             EXPECT_EQ(error, "is not a regular file");
         }},
        {onlineAccount::kFileName, [&] { EXPECT_EQ(onlineAccount::load(dir, "https://scores.example").state, KeptAccount::unopenable); }},
        {"foods.json", [&] { EXPECT_EQ(loadCatalogue(dir / "foods.json", CatalogueKind::Foods, assets).list, nullptr); }},
        {"picture.png", [&] { EXPECT_TRUE(engine::readPng(dir / "picture.png").empty()); }},
        {"settings.json",
         [&] { EXPECT_EQ(engine::readJsonFile(dir / "settings.json", 4096, "").error().problem, "is not a regular file"); }},
        {LocalAnalyticsFile::kFileName, [&] { LocalAnalyticsFile(dir).logEvent("ScreensOpen", "GameStore", std::string("Food")); }},
        {"game.log", [&] { EXPECT_FALSE(engine.log().setFile((dir / "game.log").string())); }},
    };
    for (const Case& c : cases) EXPECT_TRUE(returnsAtOnce(dir, c.name, c.open)) << c.name << " waited on the FIFO";
    EXPECT_TRUE(
        engine.log().contains("[analytics] cannot append to " + (dir / LocalAnalyticsFile::kFileName).string() + " (not a regular file)"));
}

}  // namespace
