// Every screen of the game at the six shapes a player may have (tall phones, 16:9 and 16:10 in
// both orientations, a 4:3 tablet), on the real executable in a window (CTest gives it an Xvfb
// large enough for all of them). The scripted player brings each screen up and dumps the UI;
// the test asserts what a player would check by eye:
//   - every widget that takes a tap lies wholly inside the screen;
//   - no two such widgets overlap (a widget and the ones inside it, like a panel's buttons, may);
//   - every shown text fits its rectangle;
//   - every widget keeps a margin from the screen's edges (a band across the screen, from its sides);
//   - every text a player reads is at least 2.5% of the screen's short side, and stands out
//     from what is drawn behind it by 4.5:1 (3:1 for large display text), measured in the
//     frame's pixels where the dump says the text is drawn;
//   - a new best score's crown is wholly in view, and nothing drawn on the screen covers it;
//   - at the store's stand, the round's plate is out of the frame;
//   - a panel's text turned sideways keeps the size it has upright on the same screen.
// A full-screen catcher (the tap area, a dimmed backdrop) is the screen itself, not a widget to
// place. Each run leaves its picture in screen-shapes/NAME-WxH.png for a human to look at.
//
// Adding a screen is one row in kScreens: the steps that bring it up, when it has settled, and
// the state the screen flow is in then.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/png_io.h"
#include "game/progress/gameDataFile.h"
#include "tests/app/legibility.h"
#include "tests/app/run_app.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_http_server.h"

namespace {

using Json = nlohmann::json;

struct Shape {
    int width;
    int height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// 19.5:9 phone, 16:9 phone, 4:3 tablet, 16:10 desktop window.
const Shape kShapes[] = {{1080, 2340}, {2340, 1080}, {1080, 1920}, {1920, 1080}, {1536, 2048}, {1280, 800}};

struct ScreenRow {
    std::string name;
    std::vector<std::string> steps;  // scripted-player flags: --press PATH@S, --key NAME@S, --resize WxH@S
    double settledAt;                // game seconds
    std::string state;               // the screen flow's state then
    bool online = false;             // online, with today's date from a loopback server
    std::int32_t wallet = 0;         // coins saved before the start (none: a first run)
    bool playedBefore = false;       // a bot's round played first, headless: the boards have a row
    bool crowned = false;            // a new best score: the crown stands on the stack, in view
    bool showroom = false;           // the camera at the store's stand: the round's plate out of the frame
};

std::vector<std::string> press(const std::string& path, double at) { return {"--press", path + "@" + std::to_string(at)}; }

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::string kSettings = "UI_spaceOverlay/MenuPanels/SettingsFrame/Settings";
const std::string kStats = "UI_spaceOverlay/MenuPanels/StatsFrame/Stats";
const std::string kBoardTabs = "UI_spaceOverlay/MenuPanels/Leaderboard/Card/Header";
const std::string kDailyReward = "UI_spaceOverlay/MenuPanels/DailyReward";
constexpr const char* kStore = "UI_spaceCamera/Store";
constexpr const char* kSelectorNext = "UI_spaceOverlay/StoreUI/Store/Selector/Next";
constexpr const char* kSelectorOpen = "UI_spaceOverlay/StoreUI/Store/Selector/Open";
constexpr const char* kStoreRight = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Right";
constexpr const char* kStoreAction = "UI_spaceOverlay/StoreUI/Store/Content/Info/Panel/Action";
constexpr const char* kPurchase = "UI_spaceOverlay/PopupNotification/Popup/Window/CallToAction";

// Taps four times a second from the start of a round: the drops soon miss the stack and the
// round ends on the continue screen, well before 5 s.
std::vector<std::string> dropsUntilTheRoundIsLost() {
    std::vector<std::string> taps;
    for (int i = 0; i < 16; ++i) {
        const auto tap = press("UI_spaceCamera/TapArea", 1.2 + 0.25 * i);
        taps.insert(taps.end(), tap.begin(), tap.end());
    }
    return taps;
}

const std::vector<ScreenRow>& screens() {
    static const std::vector<ScreenRow> rows = {
        // --- the round -------------------------------------------------------------------------
        {"splash", {}, 0.01, ""},  // the start-up's first frame, before the screen flow starts
        {"home", {}, 1.2, "home_Scr"},
        {"play", press("UI_spaceCamera/TapArea", 1.0), 2.2, "gameplay_Scr"},
        {"continue", dropsUntilTheRoundIsLost(), 6.0, "continue_Scr"},
        {"gameover", joined({dropsUntilTheRoundIsLost(), press("UI_spaceCamera/Continue/Slot/MainButton", 6.5)}), 7.5, "gameOver_Scr",
         false, 0, false, true},
        // --- the menus' panels -----------------------------------------------------------------
        {"settings", press("UI_spaceCamera/Settings", 1.0), 2.0, "settings_Scr"},
        {"about", joined({press("UI_spaceCamera/Settings", 1.0), press(kSettings + "/Game/About", 1.6)}), 2.6, "about_Scr"},
        {"closegame", joined({press("UI_spaceCamera/Settings", 1.0), press(kSettings + "/Game/CloseGame", 1.6)}), 2.6, "closeGame_Scr"},
        {"stats", press("UI_spaceCamera/Stats", 1.0), 2.0, "stats_Scr"},
        {"leaderboard", joined({press("UI_spaceCamera/Stats", 1.0), press(kStats + "/Leaderboard", 1.6)}), 2.6, "stats_Scr", false, 0,
         true},
        {"leaderboardonline",
         joined({press("UI_spaceCamera/Stats", 1.0), press(kStats + "/Leaderboard", 1.6), press(kBoardTabs + "/Online", 2.2)}), 2.8,
         "stats_Scr"},
        {"dailyreward", {}, 2.0, "dailyReward_Scr", true},
        {"popup", press(kDailyReward + "/Week/DailyRewardButton/Button", 1.6), 2.6, "home_Scr", true},
        {"promoclip", press("UI_spaceCamera/ExtraCoins/Offer", 1.0), 2.5, "lookingAd_Scr"},
        {"promoleave", joined({press("UI_spaceCamera/ExtraCoins/Offer", 1.0), press("PromoShowroom/Close", 2.0)}), 2.8, "lookingAd_Scr"},
        // --- the store -------------------------------------------------------------------------
        {"storeSelector", press(kStore, 1.0), 2.5, "storeSelector_Scr"},
        {"foodStore", joined({press(kStore, 1.0), press(kSelectorOpen, 2.5)}), 6.5, "foodStore_Scr", false, 0, false, false, true},
        {"wallpaperStore", joined({press(kStore, 1.0), press(kSelectorNext, 2.5), press(kSelectorOpen, 3.5)}), 7.5, "wallStore_Scr", false,
         0, false, false, true},
        {"storePopup", joined({press(kStore, 1.0), press(kSelectorOpen, 2.5), press(kStoreRight, 6.5), press(kStoreAction, 7.5)}), 8.5,
         "foodStore_Scr", false, 500, false, false, true},
        {"newItem",
         joined({press(kStore, 1.0), press(kSelectorOpen, 2.5), press(kStoreRight, 6.5), press(kStoreAction, 7.5), press(kPurchase, 8.5)}),
         10.0, "newItemPresentation", false, 500, false, false, true},
    };
    return rows;
}

struct Box {
    double x, y, w, h;
    explicit Box(const Json& rect) : x(rect[0]), y(rect[1]), w(rect[2]), h(rect[3]) {}
};

constexpr double kSlack = 1.0;  // pixels: rounding of the layout, not a misplacement
// Shares of the screen's short side: the gap a widget keeps from the screen's edges, the
// smallest text a player reads, and the size from which a text counts as large display text
// (1.5 times the smallest, as 24 px headings are to 16 px body text on the web).
constexpr double kEdgeMargin = 0.012;
constexpr double kSmallestText = 0.025;
constexpr double kLargeText = 0.0375;
constexpr double kBodyContrast = 4.5;
constexpr double kLargeContrast = 3.0;

bool coversTheScreen(const Box& b, const Shape& shape) {
    return b.x <= kSlack && b.y <= kSlack && b.x + b.w >= shape.width - kSlack && b.y + b.h >= shape.height - kSlack;
}

bool overlap(const Box& a, const Box& b) {
    const double across = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double down = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return across > kSlack && down > kSlack;
}

bool isInside(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path.compare(0, ancestor.size(), ancestor) == 0 && path[ancestor.size()] == '/';
}

std::string describe(const Json& node) { return node["path"].get<std::string>() + " at " + node["rect"].dump(); }

// A text is read when it is drawn, its screen is shown whole (not faded out with a screen or
// a button's disabled state) and no widget drawn after it covers it (a panel over it, a
// pop-up's dim).
bool isReadNow(const Json& nodes, std::size_t index, const std::map<std::string, std::size_t>& drawnAt) {
    const Json& node = nodes[index];
    if (node["alpha"] < 0.99 || node["textAlpha"] < 0.01) return false;
    const std::string reaches = node["hit"], path = node["path"];
    const auto over = drawnAt.find(reaches);
    return reaches.empty() || over == drawnAt.end() || over->second <= index || isInside(path, reaches) || isInside(reaches, path);
}

// Symbols drawn with the font (a coin's "$", stars, arrows, a tick) are icons, whose shape
// carries them: a text to read has a letter or a digit.
bool isWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

void expectLegible(const Json& node, const engine::Image& frame, const Shape& shape) {
    const std::string text = node["text"];
    const Box drawn(node["textBox"]);
    if (drawn.w < 1.0 || drawn.h < 1.0 || drawn.x >= shape.width || drawn.y >= shape.height || drawn.x + drawn.w <= 0 ||
        drawn.y + drawn.h <= 0)
        return;
    const double shortSide = std::min(shape.width, shape.height);
    const double size = node["fontPixels"];
    EXPECT_GE(size, kSmallestText * shortSide - kSlack) << "the text \"" << text << "\" is " << size << " px, under " << kSmallestText * 100
                                                        << "% of the short side, in " << describe(node);
    const testing_support::TextContrast contrast = testing_support::measureTextContrast(frame, {drawn.x, drawn.y, drawn.w, drawn.h});
    if (!contrast.measured) return;
    const double needed = size >= kLargeText * shortSide ? kLargeContrast : kBodyContrast;
    EXPECT_GE(contrast.ratio, needed) << "the text \"" << text << "\" stands out " << contrast.ratio << ":1 (ink " << contrast.ink
                                      << ", surface " << contrast.background << ") in " << describe(node) << ", drawn at "
                                      << node["textBox"].dump();
}

class ScreenShapes : public testing::TestWithParam<std::tuple<ScreenRow, Shape>> {};

TEST_P(ScreenShapes, WidgetsLieInsideApartAndTheirTextsFitAndRead) {
    const auto& [row, shape] = GetParam();
    testing_support::TempFolder folder;
    const std::string dumpFile = (folder.path() / "ui.json").string();
    std::filesystem::create_directories("screen-shapes");
    const std::string picture = (std::filesystem::current_path() / "screen-shapes" / (row.name + "-" + shape.name() + ".png")).string();
    const std::string at = "@" + std::to_string(row.settledAt);
    if (row.wallet > 0) {
        std::filesystem::create_directories(folder.path() / "data");
        GameData save;
        save.setFoodProgress(1);
        save.setWallProgress(1);
        save.setPlayerWallet(row.wallet);
        ASSERT_TRUE(saveGameDataFile(gameDataPath(folder.path() / "data"), save));
    }
    if (row.playedBefore) {
        const testing_support::AppRun bot = testing_support::runApp(
            {"--headless", "--offline", "--bot", "1", "--seed", "2", "--data-dir", (folder.path() / "data").string()});
        ASSERT_EQ(bot.exitCode, 0) << bot.err;
    }
    // Frames of 0.1 s, but the splash's first frame is a single tick: a longer one would load the kitchen in it.
    const std::string frameTime = std::to_string(std::min(0.1, row.settledAt));
    std::vector<std::string> args = {
        "--screen",  shape.name(),  "--fixed-dt",   frameTime,    "--data-dir",   (folder.path() / "data").string(),
        "--dump-ui", dumpFile + at, "--screenshot", picture + at, "--quit-after", std::to_string(row.settledAt)};
    testing_support::TestHttpServer server;
    const std::vector<std::string> online = {"--probe-url", server.url("/"), "--date-url", server.url("/at/2026-12-07T09:30:00Z")};
    if (row.online) args.insert(args.end(), online.begin(), online.end());
    else args.push_back("--offline");
    args.insert(args.end(), row.steps.begin(), row.steps.end());
    // Mesa's software rasteriser starts a thread per core in every run; the six shapes run side
    // by side, so two each is plenty.
    setenv("LP_NUM_THREADS", "2", 0);
    const testing_support::AppRun run = testing_support::runApp(args);
    if (run.exitCode == 1 && run.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << "no display: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json ui = Json::parse(testing_support::readFile(dumpFile), nullptr, false);
    ASSERT_TRUE(ui.is_object()) << "no UI dump: " << run.err;
    ASSERT_EQ(ui["state"], row.state) << "the steps did not bring the screen up";
    ASSERT_EQ(ui["screen"], Json::array({shape.width, shape.height}));

    const engine::Image frame = engine::readPng(picture);
    ASSERT_FALSE(frame.empty()) << "no picture of the screen: " << run.err;
    ASSERT_EQ(frame.width, shape.width);

    std::vector<const Json*> widgets;
    const Json& nodes = ui["nodes"];
    std::map<std::string, std::size_t> drawnAt;
    for (std::size_t i = 0; i < nodes.size(); ++i) drawnAt[nodes[i]["path"]] = i;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Json& node = nodes[i];
        const Box box(node["rect"]);
        if (node["taker"] == true && !coversTheScreen(box, shape)) widgets.push_back(&node);
        if (node.contains("text") && !node["text"].get<std::string>().empty() && node["alpha"] > 0.01 && box.w > 0 && box.h > 0) {
            const double width = node["textSize"][0], height = node["textSize"][1];
            EXPECT_TRUE(width <= box.w + kSlack && height <= box.h + kSlack)
                << "the text \"" << node["text"].get<std::string>() << "\" takes " << node["textSize"].dump() << " in " << describe(node);
            if (isWords(node["text"]) && isReadNow(nodes, i, drawnAt)) expectLegible(node, frame, shape);
        }
    }
    const double margin = kEdgeMargin * std::min(shape.width, shape.height) - kSlack;
    for (const Json* widget : widgets) {
        // A band across the whole screen (a scrolling strip, a bar) runs to both edges on purpose.
        const Box b((*widget)["rect"]);
        const bool fullWidth = b.x <= kSlack && b.x + b.w >= shape.width - kSlack;
        const bool fullHeight = b.y <= kSlack && b.y + b.h >= shape.height - kSlack;
        EXPECT_TRUE(fullWidth || (b.x >= margin && b.x + b.w <= shape.width - margin))
            << describe(*widget) << " keeps less than " << kEdgeMargin * 100 << "% of the short side from the screen's sides";
        EXPECT_TRUE(fullHeight || (b.y >= margin && b.y + b.h <= shape.height - margin))
            << describe(*widget) << " keeps less than " << kEdgeMargin * 100 << "% of the short side from the screen's top or bottom";
    }
    if (row.crowned) {
        const Json& where = ui["props"]["crown"];
        ASSERT_TRUE(where.is_array()) << "no crown for the new best score";
        const Box crown(where);
        EXPECT_TRUE(crown.x >= 0 && crown.y >= 0 && crown.x + crown.w <= shape.width && crown.y + crown.h <= shape.height)
            << "the crown at " << where.dump() << " is not wholly in view";
        for (const Json& node : nodes) {
            const Box b(node["rect"]);
            if (node["draws"] == true && node["alpha"] > 0.01 && !coversTheScreen(b, shape)) {
                EXPECT_FALSE(overlap(b, crown)) << describe(node) << " covers the crown at " << where.dump();
            }
        }
    }
    if (row.showroom) {
        const Json& plate = ui["props"]["plate"];
        ASSERT_TRUE(plate.is_array()) << "no plate in the kitchen";
        const Box b(plate);
        EXPECT_TRUE(b.x >= shape.width || b.x + b.w <= 0 || b.y >= shape.height || b.y + b.h <= 0)
            << "the round's plate stands in the showroom's frame at " << plate.dump();
    }
    for (std::size_t i = 0; i < widgets.size(); ++i)
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            const std::string a = (*widgets[i])["path"], b = (*widgets[j])["path"];
            if (isInside(a, b) || isInside(b, a)) continue;
            EXPECT_FALSE(overlap(Box((*widgets[i])["rect"]), Box((*widgets[j])["rect"])))
                << describe(*widgets[i]) << " overlaps " << describe(*widgets[j]);
        }
}

// The start-up splash is drawn whole at every shape: its disc, title, caption and loading bar
// (none of which takes a tap) lie inside the screen.
TEST(SplashAtEveryShape, LiesWhollyInsideTheScreen) {
    for (const Shape& shape : kShapes) {
        testing_support::TempFolder folder;
        const std::string dumpFile = (folder.path() / "ui.json").string();
        const testing_support::AppRun run =
            testing_support::runApp({"--headless", "--screen", shape.name(), "--offline", "--data-dir", (folder.path() / "data").string(),
                                     "--dump-ui", dumpFile + "@0.01", "--quit-after", "0.01"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json ui = Json::parse(testing_support::readFile(dumpFile), nullptr, false);
        ASSERT_TRUE(ui.is_object()) << run.err;
        int parts = 0;
        for (const Json& node : ui["nodes"]) {
            if (node["path"].get<std::string>().rfind("LoadingPanel", 0) != 0) continue;
            ++parts;
            const Box b(node["rect"]);
            EXPECT_TRUE(b.x >= -kSlack && b.y >= -kSlack && b.x + b.w <= shape.width + kSlack && b.y + b.h <= shape.height + kSlack)
                << describe(node) << " reaches past the " << shape.name() << " screen";
        }
        EXPECT_GT(parts, 4) << "the splash is up in the first frame at " << shape.name();
    }
}

// Every panel text of the screen the steps bring up, by path: its words and font size in pixels.
// The same seed gives both runs the same generated player name.
std::map<std::string, std::pair<std::string, double>> panelTextSizes(const Shape& shape, const std::vector<std::string>& steps,
                                                                     double settledAt) {
    testing_support::TempFolder folder;
    const std::string dumpFile = (folder.path() / "ui.json").string();
    const std::string at = "@" + std::to_string(settledAt);
    std::vector<std::string> args = {"--headless", "--screen",    shape.name(),   "--offline",
                                     "--seed",     "1",           "--data-dir",   (folder.path() / "data").string(),
                                     "--dump-ui",  dumpFile + at, "--quit-after", std::to_string(settledAt)};
    args.insert(args.end(), steps.begin(), steps.end());
    const testing_support::AppRun run = testing_support::runApp(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Json ui = Json::parse(testing_support::readFile(dumpFile), nullptr, false);
    std::map<std::string, std::pair<std::string, double>> sizes;
    if (!ui.is_object()) return sizes;
    for (const Json& node : ui["nodes"]) {
        const std::string path = node["path"];
        if (path.rfind("UI_spaceOverlay/", 0) == 0 && node.contains("fontPixels") && node["alpha"] > 0.99 && node.contains("text") &&
            !node["text"].get<std::string>().empty())
            sizes[path] = {node["text"], node["fontPixels"]};
    }
    return sizes;
}

// A phone turned sideways shows the panels' text at the size it has upright: the UI follows
// the screen's short side, and the panels use the width landscape gives. The 4:3 tablet is
// checked turned too, though the shapes above have it upright only.
TEST(PanelTextSideways, KeepsItsUprightSize) {
    const Shape sideways[] = {{2340, 1080}, {1920, 1080}, {1280, 800}, {2048, 1536}};
    const std::vector<std::pair<std::vector<std::string>, double>> panels = {
        {press("UI_spaceCamera/Settings", 1.0), 2.0},
        {joined({press("UI_spaceCamera/Stats", 1.0), press(kStats + "/Leaderboard", 1.6)}), 2.6},
        {joined({press(kStore, 1.0), press(kSelectorOpen, 2.5)}), 6.5}};
    for (const Shape& shape : sideways)
        for (const auto& [steps, settledAt] : panels) {
            const auto turned = panelTextSizes(shape, steps, settledAt);
            const auto upright = panelTextSizes({shape.height, shape.width}, steps, settledAt);
            int compared = 0;
            // A text fitted to its box may take another size for other words, so only the same words compare.
            for (const auto& [path, text] : turned) {
                const auto same = upright.find(path);
                if (same == upright.end() || same->second.first != text.first) continue;
                ++compared;
                EXPECT_NEAR(text.second, same->second.second, kSlack) << path << " at " << shape.name() << " against upright";
            }
            EXPECT_GT(compared, 3) << "panel texts shown both ways at " << shape.name();
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapes, testing::Combine(testing::ValuesIn(screens()), testing::ValuesIn(kShapes)),
                         [](const testing::TestParamInfo<std::tuple<ScreenRow, Shape>>& param) {
                             return std::get<0>(param.param).name + "_" + std::get<1>(param.param).name();
                         });

}  // namespace
