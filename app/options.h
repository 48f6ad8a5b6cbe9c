// The command line of the stackorama executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One step of the scriptable player, run on the first frame at or after `at` seconds of game time.
struct ScriptStep {
    enum class Kind { Press, Key, DumpUi, Screenshot, Resize };
    Kind kind = Kind::Press;
    std::string target;  // the node's path, the key's name, the file, or the new size "WxH"
    float at = 0.0f;
};

struct ScreenSize {
    int width = 540;
    int height = 960;
};

struct Options {
    bool headless = false;
    std::optional<float> fixedDt;  // seconds per frame; headless runs default to 1/60
    std::uint64_t seed = 0;
    std::string logFile;
    std::string dataDir;             // empty: the platform's per-app data folder
    std::optional<float> quitAfter;  // seconds of game time
    std::string screenshotFile;      // with a window: a PNG of the frame drawn at screenshotAt
    float screenshotAt = 0.0f;       // seconds of game time
    std::optional<int> msaaSamples;  // none: automatic (4, or 0 on a software rasteriser)
    std::string contentDir;          // empty: the content folder next to the executable
    bool debugOverlay = false;       // show the combo readout over the game
    bool help = false;
    bool version = false;
    std::vector<std::string> saveCommand;  // "save show FILE" / "save check FILE"
    int botRounds = 0;                     // headless: rounds the bot plays (0: no bot)
    float botSkill = 0.8f;                 // the bot's aim, 0 to 1
    bool botShops = false;                 // the bot spends its coins in the store between rounds
    std::string probeUrl;                  // empty: the configured address (none when headless)
    std::string dateUrl;                   // empty: the configured address (none when headless)
    std::string scoresUrl;                 // empty: the configured online leaderboard (none when headless)
    bool offline = false;                  // the internet monitor stays off
    // Ask the content's addresses (content/services/online.json) where none is given: set by
    // parseOptions for a window run, so a run built in code (tests, benchmarks) stays offline.
    bool contentAddresses = false;
    std::vector<ScriptStep> script;    // --press, --key, --dump-ui, --screenshot FILE@SECONDS, --resize, in order
    std::optional<ScreenSize> screen;  // --screen: the window's size, or the headless screen's
    bool botWatchesClips = false;      // the bot watches the promo clips it is offered
};

// Every step of the script, the plain --screenshot FILE --at SECONDS included.
std::vector<ScriptStep> scriptSteps(const Options& options);

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
const std::string& usageText();
