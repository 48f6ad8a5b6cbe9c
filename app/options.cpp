/*
 * Turns the words of the command line into an Options value or a single error message, and builds
 * the usage text from the same tables. parseOptions first looks for a subcommand in the first
 * word; otherwise it finds the row for each option and hands the value to the row's take function,
 * which writes the option or answers with a refusal. Once all words are read, the clash table
 * checks combinations, so the order of the options does not matter there. The tables stay
 * unchanged after they are built, which keeps the pointers and spans given out valid.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "app/replay_command.h"
#include "engine/core/number_text.h"
#include "engine/net/web_address.h"
#include "engine/platform/input.h"
#include "game/progress/saveCommand.h"

namespace {

// Shorter frames than this would take hours to reach a few seconds of game time; longer ones
// than a second skip whole swings of the item.
constexpr float kMinFixedDt = 0.0001f;
constexpr float kMaxFixedDt = 1.0f;
// Where the usage starts each option's help, and the width it wraps it to.
constexpr std::size_t kHelpColumn = 24;
constexpr std::size_t kUsageWidth = 100;

// What a row's take answers for a value it took: nothing is wrong.
const std::string kTaken;

// Words a refusal without the option's name, which parseOptions puts in front: --seed x ends up as
// "--seed wants a whole number, not 'x'".
std::string wants(std::string_view what, const std::string& value) { return "wants " + std::string(what) + ", not '" + value + "'"; }

// The whole text must be digits that fit 64 bits: from_chars skips no spaces and takes no plus
// sign, and an empty or overflowing number sets ec. For "12x" it stops at the x, so ptr is short
// of end and the answer is false, yet out already holds 12. Callers must go by the result before
// they use out.
bool parseU64(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::optional<float> parseSeconds(const std::string& text) {
    const std::optional<float> value = engine::parseFloat(text);
    // Zero counts as a time. Written as >= so that a NaN, which compares false, would be refused
    // along with the negatives.
    return value && *value >= 0.0f ? value : std::nullopt;
}

// "WHAT@SECONDS": the part before the last '@' and the time after it; none when the time is
// not a number of seconds, or WHAT is empty.
std::optional<std::pair<std::string, float>> splitAt(const std::string& text) {
    const std::size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0) return std::nullopt;
    const std::optional<float> seconds = parseSeconds(text.substr(at + 1));
    if (!seconds) return std::nullopt;
    return std::pair{text.substr(0, at), *seconds};
}

// Splits at the first 'x', so "540x960x2" leaves "960x2" for the height, which parseU64 refuses.
// Signs, spaces and a missing side fail the same way.
std::optional<ScreenSize> parseScreenSize(const std::string& text) {
    const std::size_t x = text.find('x');
    std::uint64_t width = 0, height = 0;
    if (x == std::string::npos || !parseU64(text.substr(0, x), width) || !parseU64(text.substr(x + 1), height)) return std::nullopt;
    // A phone's smallest screen to a large monitor's.
    if (width < 200 || height < 200 || width > 8192 || height > 8192) return std::nullopt;
    // The range check above comes first, so both 64-bit numbers fit an int here.
    return ScreenSize{static_cast<int>(width), static_cast<int>(height)};
}

// "Space, Enter, ... or Down": every key --key can press.
std::string keyList(const char* lastJoin) {
    std::string list;
    for (std::size_t i = 0; i < engine::keyNames.size(); ++i) {
        // The item at the last index is preceded by lastJoin and the earlier ones by a comma; with
        // " or " three names read "A, B or C". The first has nothing before it, so a list of one
        // has no join at all.
        if (i > 0) list += i + 1 == engine::keyNames.size() ? lastJoin : ", ";
        list += engine::keyNames[i];
    }
    return list;
}

// Appends a step to the script in command line order. Only the form and the time are checked,
// never the target itself, so options whose target has rules of its own (--key, --resize) check it
// and push the step themselves.
std::string takeStep(Options& o, ScriptStep::Kind kind, std::string_view form, const std::string& v) {
    const auto step = splitAt(v);
    if (!step) return wants(form, v);
    o.script.push_back({kind, step->first, step->second});
    return kTaken;
}

// Answers kTaken so that a switch's take function can be a single return.
std::string turnOn(bool& flag) {
    flag = true;
    return kTaken;
}

std::string takeText(std::string& out, const std::string& v) {
    out = v;
    return kTaken;
}

std::string takeSeconds(std::optional<float>& out, const std::string& v) {
    // Assigned before it is checked: a refused value leaves the option empty, even if an earlier
    // use had set it. That does no harm within parseOptions, which stops at the first refusal.
    out = parseSeconds(v);
    return out ? kTaken : wants("seconds", v);
}

std::string takeAddress(std::string& out, const std::string& v) {
    // The address is tested before it is stored, so a refused one leaves out as it was.
    if (!engine::isWebAddress(v)) return wants("an http:// or https:// address", v);
    out = v;
    return kTaken;
}

// The order of the rows is the order of the usage, and a heading covers the rows from its own up
// to the next heading, so a new row belongs inside its group. A row without an argument is a
// switch, and its take function is given an empty value. Names and aliases must be unique, since
// findOption stops at the first match. The take lambdas capture nothing, because they are stored
// as plain function pointers.
const std::vector<OptionRow> kOptions = {
    {
        .name = "--version",
        .help = "print the version and exit",
        .take = [](Options& o, const std::string&) { return turnOn(o.version); },
    },
    {.name = "--help",
     .help = "print this text and exit",
     .take = [](Options& o, const std::string&) { return turnOn(o.help); },
     .alias = "-h"},
    {.name = "--headless",
     .help = "run without a window, GL or sound (tests, bots, benchmarks); without it the game opens a 540x960 window (F11: fullscreen)",
     .take = [](Options& o, const std::string&) { return turnOn(o.headless); }},
    {.name = "--fixed-dt",
     .argument = "SECONDS",
     .help = "advance game time by this much every frame, 0.0001 to 1 (headless default 1/60; with a window the real time between "
             "frames is used); the game moves in ticks of 0.01 s, so a round plays the same at any frame time",
     .take =
         [](Options& o, const std::string& v) {
             // Reads with engine::parseFloat rather than parseSeconds because zero is no use here:
             // the lower limit already shuts out zero and negatives. Both limits themselves are
             // accepted.
             const std::optional<float> dt = engine::parseFloat(v);
             if (!dt || *dt < kMinFixedDt || *dt > kMaxFixedDt) return wants("seconds from 0.0001 to 1", v);
             o.fixedDt = dt;
             return kTaken;
         }},
    {.name = "--seed",
     .argument = "N",
     .help = "seed the random source, so a run can be replayed",
     .take = [](Options& o, const std::string& v) { return parseU64(v, o.seed) ? kTaken : wants("a whole number", v); }},
    {.name = "--log",
     .argument = "FILE",
     .help = "also write the debug log to FILE",
     .take = [](Options& o, const std::string& v) { return takeText(o.logFile, v); }},
    {.name = "--data-dir",
     .argument = "DIR",
     .help = "keep saved progress in DIR instead of ~/.local/share/stackorama",
     .take = [](Options& o, const std::string& v) { return takeText(o.dataDir, v); }},
    {.name = "--quit-after",
     .argument = "SECONDS",
     .help = "end cleanly after this much game time",
     .take = [](Options& o, const std::string& v) { return takeSeconds(o.quitAfter, v); }},
    {.name = "--screen",
     .argument = "WxH",
     .help = "the window's size, and the screen of a headless run (default 540x960)",
     .take =
         [](Options& o, const std::string& v) {
             // An empty optional is the failure signal here, so the size is stored first and then
             // tested.
             o.screen = parseScreenSize(v);
             return o.screen ? kTaken : wants("WIDTHxHEIGHT from 200 to 8192 pixels", v);
         }},
    {.name = "--msaa",
     .argument = "N|auto",
     .help = "multisampling: 0, 2, 4 or 8 samples per pixel; auto (default) is 4, or 0 on a software rasteriser such as Mesa's "
             "llvmpipe",
     .take =
         [](Options& o, const std::string& v) {
             std::uint64_t samples = 0;
             // Resetting lets a later auto undo an earlier number: --msaa 8 --msaa auto ends as
             // automatic. An explicit 0 is different, since it is stored as a value and means no
             // multisampling whatever the rasteriser.
             if (v == "auto") o.msaaSamples.reset();
             else if (parseU64(v, samples) && (samples == 0 || samples == 2 || samples == 4 || samples == 8))
                 o.msaaSamples = static_cast<int>(samples);
             else return wants("0, 2, 4, 8 or auto", v);
             return kTaken;
         }},
    {.name = "--content-dir",
     .argument = "DIR",
     .help = "read models, textures and sounds from DIR instead of the build's content folder next to the executable",
     .take = [](Options& o, const std::string& v) { return takeText(o.contentDir, v); }},
    {.name = "--debug-overlay",
     .help = "show the combo values over the game, for tuning",
     .take = [](Options& o, const std::string&) { return turnOn(o.debugOverlay); }},
    {.name = "--screenshot",
     .argument = "FILE[@SECONDS]",
     .help = "save the frame drawn at SECONDS of game time as a PNG (needs a window); a plain FILE takes the frame at --at",
     .take =
         [](Options& o, const std::string& v) {
             // FILE@SECONDS is a step of the script; a plain FILE goes with --at.
             if (splitAt(v)) return takeStep(o, ScriptStep::Kind::Screenshot, "FILE@SECONDS", v);
             o.screenshotFile = v;
             return kTaken;
         }},
    {.name = "--at",
     .argument = "SECONDS",
     .help = "game time of the plain --screenshot FILE's frame (default 0: the first frame)",
     .take = [](Options& o, const std::string& v) { return takeSeconds(o.screenshotAt, v); }},

    {.name = "--press",
     .argument = "PATH@SECONDS",
     .help = "tap the middle of the UI node at PATH (names from the scene root joined by '/'), through the hit test a real tap "
             "takes; logs \"[press] PATH: hit\" (or \"covered by OTHER\", \"not shown\", \"not found\")",
     .take = [](Options& o, const std::string& v) { return takeStep(o, ScriptStep::Kind::Press, "PATH@SECONDS", v); },
     .heading = "The scriptable player (each may be repeated, with --bot too; a tap, key or resize acts in the tick that reaches "
                "SECONDS of game time, a dump or screenshot on the first frame drawn at or after it, in the order given; "
                "--screenshot FILE@SECONDS is one too):"},
    {.name = "--key",
     .argument = "NAME@SECONDS",
     .help = "NAME is one of " + keyList(" or ") +
             ": press that key as the keyboard does (F11: fullscreen in the window, Left and Right: the store's items)",
     .take =
         [](Options& o, const std::string& v) {
             const auto step = splitAt(v);
             if (!step) return wants("NAME@SECONDS", v);
             // The name is looked up now, so a misspelt key stops the program with the list of
             // known keys instead of turning up as a step in the middle of a run.
             if (!engine::keyNamed(step->first)) return "knows " + keyList(" and ") + ", not '" + step->first + "'";
             o.script.push_back({ScriptStep::Kind::Key, step->first, step->second});
             return kTaken;
         }},
    {.name = "--dump-ui",
     .argument = "FILE@SECONDS",
     .help = "write the shown UI nodes as JSON: time, state, screen, and per node its path, rect [x, y, w, h] in pixels from the "
             "top-left, alpha, whether a tap would be taken, and the text of labels (with the box it is drawn in and its em size in "
             "pixels)",
     .take = [](Options& o, const std::string& v) { return takeStep(o, ScriptStep::Kind::DumpUi, "FILE@SECONDS", v); }},
    {.name = "--resize",
     .argument = "WxH@SECONDS",
     .help = "resize the window (headless: the screen) to W x H, as a player's drag or a turn of the device does; logs "
             "\"[resize] WxH\"",
     .take =
         [](Options& o, const std::string& v) {
             const auto step = splitAt(v);
             if (!step || !parseScreenSize(step->first)) return wants("WIDTHxHEIGHT@SECONDS, from 200 to 8192 pixels", v);
             o.script.push_back({ScriptStep::Kind::Resize, step->first, step->second});
             return kTaken;
         }},

    {.name = "--bot",
     .argument = "ROUNDS",
     .help = "a bot plays ROUNDS rounds through the UI and prints a JSON line per round, then a summary (in the window at play "
             "speed, headless as fast as it can)",
     .take =
         [](Options& o, const std::string& v) {
             std::uint64_t rounds = 0;
             // Zero is refused because botRounds == 0 stands for no bot, which the clash checks
             // for --shop and --watch-clips rely on. The upper limit also keeps the cast to int in
             // range.
             if (!parseU64(v, rounds) || rounds == 0 || rounds > 1'000'000) return wants("a number of rounds from 1 to 1000000", v);
             o.botRounds = static_cast<int>(rounds);
             return kTaken;
         },
     .heading = "The bot:"},
    {.name = "--skill",
     .argument = "S",
     .help = "the bot's aim, 0 (poor) to 1 (sharp); default 0.8",
     .take =
         [](Options& o, const std::string& v) {
             // Both ends of the range are accepted, so 0 and 1 are valid skills.
             const std::optional<float> skill = engine::parseFloat(v);
             if (!skill || *skill < 0.0f || *skill > 1.0f) return wants("a number from 0 to 1", v);
             o.botSkill = *skill;
             return kTaken;
         }},
    {.name = "--shop",
     .help = "the bot spends its coins between rounds: it buys the cheapest item it does not own, plays a bought food and puts a "
             "wallpaper up",
     .take = [](Options& o, const std::string&) { return turnOn(o.botShops); }},
    {.name = "--watch-clips",
     .help = "the bot watches the promo clips: the double-coins one after a round with coins, the second-life one when it cannot pay",
     .take = [](Options& o, const std::string&) { return turnOn(o.botWatchesClips); }},

    {.name = "--replay",
     .argument = "FILE",
     .help = "watch the round in a replay file (stackorama replay export) played again, marked as a replay, on a throwaway copy of "
             "the game: it takes no coins, changes no record and sends nothing",
     .take = [](Options& o, const std::string& v) { return takeText(o.replayFile, v); },
     .heading = "Replays:"},
    {.name = "--replay-link",
     .argument = "TEXT",
     .help = "watch the round a shared link carries (TEXT: what follows #replay=, the browser's page passes it), marked as a "
             "replay and on a throwaway copy like --replay, then play your own game",
     .take = [](Options& o, const std::string& v) { return takeText(o.replayLink, v); }},

    {.name = "--probe-url",
     .argument = "URL",
     .help = "ask this http(s) address whether the device is online (headless runs ask no address but those given here)",
     .take = [](Options& o, const std::string& v) { return takeAddress(o.probeUrl, v); },
     .heading = "Online:"},
    {.name = "--date-url",
     .argument = "URL",
     .help = "take the current date from this http(s) address's date header",
     .take = [](Options& o, const std::string& v) { return takeAddress(o.dateUrl, v); }},
    {.name = "--scores-url",
     .argument = "URL",
     .help = "send finished rounds to the online leaderboard service there (stackorama-scores; off unless given here or in the "
             "content)",
     .take = [](Options& o, const std::string& v) { return takeAddress(o.scoresUrl, v); }},
    {.name = "--offline",
     .help = "never ask: the game counts the device as offline",
     .take = [](Options& o, const std::string&) { return turnOn(o.offline); }},
};

// parseOptions compares these names with the first word only and leaves the rest to check and run.
// Options::command points into this array, so its entries must outlive the parsed options, as
// static storage ensures.
const Subcommand kSubcommands[] = {
    {.name = "save",
     .usage = "save show FILE | save check FILE",
     .check =
         [](const std::vector<std::string>& words) {
             // The count is tested first, so words[0] and words[1] are read only when both exist.
             // Whether the file exists is not asked here.
             const bool known = words.size() == 2 && (words[0] == "show" || words[0] == "check") && !words[1].empty();
             return known ? kTaken : std::string("save wants show FILE or check FILE");
         },
     .run = runSaveCommand},
    {.name = "replay",
     .usage = "replay export --last|--best|--round N FILE [--data-dir D] | replay verify FILE",
     .check = checkReplayCommand,
     .run = runReplayCommand},
};

// Options that each make sense alone but not together: what to say when `clash` holds.
struct Clash {
    // Gets the options after the last word is read, so it sees the final values and not the order
    // they came in.
    bool (*clash)(const Options& o);
    // Shown as it stands, with no option name put in front, so it has to name the options itself.
    const char* message;
};

// The first clash that holds is the one reported, so where several apply at once the order here
// decides what the user reads.
const Clash kClashes[] = {
    {[](const Options& o) { return o.screenshotAt && o.screenshotFile.empty(); }, "--at goes with --screenshot FILE"},
    {[](const Options& o) {
         // Screenshots come in two forms, the plain file and the timed steps in the script, and
         // both have to be looked for.
         return o.headless && (!o.screenshotFile.empty() || std::any_of(o.script.begin(), o.script.end(), [](const ScriptStep& step) {
                    return step.kind == ScriptStep::Kind::Screenshot;
                }));
     },
     "--screenshot needs a window; drop --headless"},
    {[](const Options& o) { return o.offline && (!o.probeUrl.empty() || !o.dateUrl.empty() || !o.scoresUrl.empty()); },
     "--offline asks no address; drop --probe-url, --date-url and --scores-url"},
    {[](const Options& o) { return o.botShops && o.botRounds == 0; }, "--shop goes with --bot ROUNDS"},
    {[](const Options& o) { return o.botWatchesClips && o.botRounds == 0; }, "--watch-clips goes with --bot ROUNDS"},
    {[](const Options& o) { return !o.replayFile.empty() && (o.botRounds > 0 || !o.dataDir.empty()); },
     "--replay plays the recorded round on a copy of its own; drop --bot and --data-dir"},
    {[](const Options& o) { return !o.replayLink.empty() && (o.botRounds > 0 || !o.replayFile.empty()); },
     "--replay-link shows the shared round before the game; drop --bot and --replay"},
};

// Matches whole words only, so "--seed=5" is not found and ends as an unknown option. The alias is
// compared only where there is one: an empty word would otherwise match the first row without an
// alias. The pointer leads into kOptions and stays valid for the rest of the run.
const OptionRow* findOption(const std::string& word) {
    for (const OptionRow& row : kOptions)
        if (word == row.name || (!row.alias.empty() && word == row.alias)) return &row;
    return nullptr;
}

// `text` broken at its spaces into lines that end by column `width`: the first line goes on
// from column `first`, the others start at column `indent`.
std::string wrapped(std::string_view text, std::size_t first, std::size_t indent, std::size_t width) {
    std::string out;
    std::size_t column = first;
    for (std::size_t start = 0; start < text.size();) {
        // With no space left, find answers npos and min turns it into the end of the text; start
        // then lands one past the end, which stops the loop.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        // The 1 is the space before the word. At width 100 and column 95 a word of four letters
        // ends exactly at 100 and stays, while one of five moves to the next line. A line that has
        // nothing beyond its indent is never broken, so a word too long for the width gets its own
        // line and runs over instead of leaving an empty line behind.
        if (column > indent && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (!out.empty()) {
            // Skipped for the very first word, because the caller has already written everything
            // up to column `first`.
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        start = end + 1;
    }
    return out;
}

}  // namespace

// The span views the table itself rather than a copy. The vector is filled during static
// initialisation, so ask for it once main has started.
std::span<const OptionRow> optionRows() { return kOptions; }

std::span<const Subcommand> subcommands() { return kSubcommands; }

// The name is copied into a std::string because string views cannot be joined with +. A switch
// gets no trailing space, which matters where usageText measures the form.
std::string optionForm(const OptionRow& row) {
    return std::string(row.name) + (row.argument.empty() ? "" : " ") + std::string(row.argument);
}

std::vector<ScriptStep> scriptSteps(const Options& options) {
    // Works on a copy, so calling it again does not add the plain screenshot twice.
    std::vector<ScriptStep> steps = options.script;
    // The plain screenshot goes last whatever its time, so the list is in order of the command
    // line and not sorted by time. Without --at it gets time 0.
    if (!options.screenshotFile.empty())
        steps.push_back({ScriptStep::Kind::Screenshot, options.screenshotFile, options.screenshotAt.value_or(0.0f)});
    return steps;
}

const std::string& usageText() {
    // Built on the first call and kept, so the reference stays valid and later calls cost nothing.
    static const std::string text = [] {
        std::string usage = "usage: stackorama [options]\n";
        for (const Subcommand& command : kSubcommands) usage += "       stackorama " + std::string(command.usage) + "\n";
        usage += "\n";
        for (const OptionRow& row : kOptions) {
            // A heading is indented by two columns and wraps back to the same two, with a blank
            // line before it.
            if (!row.heading.empty()) usage += "\n  " + wrapped(row.heading, 2, 2, kUsageWidth) + "\n";
            std::string form = "  " + optionForm(row) + (row.alias.empty() ? "" : ", " + std::string(row.alias));
            // Pads the form to the help column if at least two spaces fit. "  --quit-after
            // SECONDS" is 22 long and gets exactly two, reaching 24; "  --screenshot
            // FILE[@SECONDS]" is 29, so its help starts at 31 and only the following lines return
            // to column 24.
            form += form.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - form.size(), ' ') : "  ";
            // The padded length is passed as the starting column, so the first line of help wraps
            // at the right place even after a long form.
            usage += form + wrapped(row.help, form.size(), kHelpColumn, kUsageWidth) + "\n";
        }
        return usage;
    }();
    return text;
}

// Stops at the first fault, and the options may then be half filled, so the caller must look at
// error before using them.
ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (const Subcommand& command : kSubcommands) {
        // A subcommand counts only as the very first word; after an option, "save" is an unknown
        // option. The empty test guards args[0].
        if (args.empty() || args[0] != command.name) continue;
        const std::vector<std::string> words(args.begin() + 1, args.end());
        result.error = command.check(words);
        if (result.error.empty()) {
            // Set only once the words pass the check, so a refused subcommand leaves command null.
            o.command = &command;
            o.commandWords = words;
        }
        // The words after a subcommand belong to it alone, so neither the option table nor the
        // clash checks see them.
        return result;
    }
    // Options are applied from left to right, so a repeated single value keeps the last one.
    // --help and --version merely set a flag here: the words after them are still parsed, and a
    // fault there is reported in place of the help.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const OptionRow* row = findOption(word);
        if (!row) {
            result.error = "unknown option '" + word + "'";
            return result;
        }
        std::string value;
        if (!row->argument.empty()) {
            // A missing or empty value, or the next flag where a value belongs (a forgotten
            // value), is a usage error rather than a folder or file name.
            if (i + 1 >= args.size()) {
                result.error = word + " needs a value";
                return result;
            }
            // Moves i onto the value, so the loop's own step goes on to the word after it.
            value = args[++i];
            if (value.empty()) result.error = word + " needs a value, not an empty one";
            else if (value.starts_with("--") || findOption(value)) result.error = word + " needs a value before " + value;
            if (!result.error.empty()) return result;
        }
        if (const std::string refusal = row->take(o, value); !refusal.empty()) {
            result.error = word + " " + refusal;
            return result;
        }
    }
    // Runs after the whole line is read: --at 3 --screenshot a.png passes although --at comes
    // first.
    for (const Clash& clash : kClashes) {
        if (!clash.clash(o)) continue;
        result.error = clash.message;
        return result;
    }
    // Worked out last, so --headless and --offline count wherever they stand. The error and
    // subcommand returns above leave it false.
    o.contentAddresses = !o.headless && !o.offline;
    return result;
}
