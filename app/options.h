// The command line of the stackorama executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::optional<float> fixedDt;       // seconds per frame; headless runs default to 1/60
    std::uint64_t seed = 0;
    std::string logFile;
    std::string dataDir;                // empty: the platform's per-app data folder
    std::optional<float> quitAfter;     // seconds of game time
    std::string screenshotFile;         // with a window: a PNG of the frame drawn at screenshotAt
    float screenshotAt = 0.0f;          // seconds of game time
    std::optional<int> msaaSamples;     // none: automatic (4, or 0 on a software rasteriser)
    std::string contentDir;             // empty: the content folder next to the executable
    bool debugOverlay = false;          // show the combo readout over the game
    bool help = false;
    bool version = false;
    std::vector<std::string> saveCommand;  // "save show FILE" / "save check FILE"
    int botRounds = 0;                  // headless: rounds the bot plays (0: no bot)
    float botSkill = 0.8f;              // the bot's aim, 0 to 1
    std::string probeUrl;               // empty: the configured address (none when headless)
    std::string dateUrl;                // empty: the configured address (none when headless)
    bool offline = false;               // the internet monitor stays off
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
const char* usageText();
