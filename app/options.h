// The command line of the stackorama executable, from one table: each option's row gives its
// parser, its line in the usage and its row in the README (a test holds the README to it), and
// each subcommand's entry its check, its usage and what runs it.
//
// Adding an option is one row of optionRows() (app/options.cpp); a subcommand, one entry of
// subcommands().
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

struct Subcommand;

struct Options {
    bool headless = false;
    std::optional<float> fixedDt;  // seconds per frame; headless runs default to 1/60
    std::uint64_t seed = 0;
    std::string logFile;
    std::string dataDir;                // empty: the platform's per-app data folder
    std::optional<float> quitAfter;     // seconds of game time
    std::string screenshotFile;         // with a window: a PNG of the frame drawn at screenshotAt
    std::optional<float> screenshotAt;  // seconds of game time; none: the first frame
    std::optional<int> msaaSamples;     // none: automatic (4, or 0 on a software rasteriser)
    std::string contentDir;             // empty: the content folder next to the executable
    bool debugOverlay = false;          // show the combo readout over the game
    bool help = false;
    bool version = false;
    const Subcommand* command = nullptr;    // a command run instead of the game ("save show FILE")
    std::vector<std::string> commandWords;  // its words after its name
    int botRounds = 0;                      // headless: rounds the bot plays (0: no bot)
    float botSkill = 0.8f;                  // the bot's aim, 0 to 1
    bool botShops = false;                  // the bot spends its coins in the store between rounds
    std::string probeUrl;                   // empty: the configured address (none when headless)
    std::string dateUrl;                    // empty: the configured address (none when headless)
    std::string scoresUrl;                  // empty: the configured online leaderboard (none when headless)
    bool offline = false;                   // the internet monitor stays off
    // Ask the content's addresses (content/services/online.json) where none is given: set by
    // parseOptions for a window run, so a run built in code (tests, benchmarks) stays offline.
    bool contentAddresses = false;
    std::vector<ScriptStep> script;    // --press, --key, --dump-ui, --screenshot FILE@SECONDS, --resize, in order
    std::optional<ScreenSize> screen;  // --screen: the window's size, or the headless screen's
    bool botWatchesClips = false;      // the bot watches the promo clips it is offered
    std::string replayFile;            // --replay: the round to watch played again
    std::string replayLink;            // --replay-link: a shared round to watch before the game
};

// One option. `take` puts the value (empty for a switch) into the options and answers what is
// wrong with it, in words that follow the option's name ("wants seconds, not 'soon'"), or
// nothing when the value is taken.
struct OptionRow {
    std::string_view name;      // "--seed"
    std::string_view argument;  // the value's name in the usage ("N"); empty for a switch
    std::string help;           // one paragraph, wrapped by the usage
    std::string (*take)(Options& options, const std::string& value);
    std::string_view heading = {};  // a usage heading that comes before this row and those after it
    std::string_view alias = {};    // a short name, as "-h" for "--help"
};

// A command run instead of the game, named by the first word of the command line.
struct Subcommand {
    std::string_view name;   // "save"
    std::string_view usage;  // its forms after "stackorama ", as the usage shows them
    // What is wrong with the words after the name, or nothing when they make the command.
    std::string (*check)(const std::vector<std::string>& words);
    // Runs it on those words; the exit status.
    int (*run)(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);
};

// Every option, in the order of the usage and of the README's table.
std::span<const OptionRow> optionRows();
std::span<const Subcommand> subcommands();
// "NAME ARGUMENT" (or the name alone): how the usage and the README write the option.
std::string optionForm(const OptionRow& row);

// Every step of the script, the plain --screenshot FILE --at SECONDS included.
std::vector<ScriptStep> scriptSteps(const Options& options);

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
const std::string& usageText();
