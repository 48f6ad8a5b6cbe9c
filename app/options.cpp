#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/core/number_text.h"

#include "engine/net/web_address.h"
#include "engine/platform/input.h"

namespace {

// Shorter frames than this would take hours to reach a few seconds of game time; longer ones
// than a second skip whole swings of the item.
constexpr float kMinFixedDt = 0.0001f;
constexpr float kMaxFixedDt = 1.0f;

bool parseFloat(const std::string& text, float& out) {
    const std::optional<float> value = engine::parseFloat(text);
    if (value) out = *value;
    return value.has_value();
}

bool parseU64(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// "WHAT@SECONDS": the part before the last '@' and the time after it; none when the time is
// not a number of seconds, or WHAT is empty.
std::optional<std::pair<std::string, float>> splitAt(const std::string& text) {
    const std::size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0) return std::nullopt;
    float seconds = 0.0f;
    if (!parseFloat(text.substr(at + 1), seconds) || seconds < 0.0f) return std::nullopt;
    return std::pair{text.substr(0, at), seconds};
}

std::optional<ScreenSize> parseScreenSize(const std::string& text) {
    const std::size_t x = text.find('x');
    std::uint64_t width = 0, height = 0;
    if (x == std::string::npos || !parseU64(text.substr(0, x), width) || !parseU64(text.substr(x + 1), height)) return std::nullopt;
    // A phone's smallest screen to a large monitor's.
    if (width < 200 || height < 200 || width > 8192 || height > 8192) return std::nullopt;
    return ScreenSize{static_cast<int>(width), static_cast<int>(height)};
}

// "Space, Enter, ... or Down": every key --key can press.
std::string keyList(const char* lastJoin) {
    std::string list;
    for (std::size_t i = 0; i < engine::keyNames.size(); ++i) {
        if (i > 0) list += i + 1 == engine::keyNames.size() ? lastJoin : ", ";
        list += engine::keyNames[i];
    }
    return list;
}

}  // namespace

std::vector<ScriptStep> scriptSteps(const Options& options) {
    std::vector<ScriptStep> steps = options.script;
    if (!options.screenshotFile.empty()) steps.push_back({ScriptStep::Kind::Screenshot, options.screenshotFile, options.screenshotAt});
    return steps;
}

const std::string& usageText() {
    static const std::string text =
        std::string(
            "usage: stackorama [options]\n"
            "       stackorama save show FILE | save check FILE\n"
            "\n"
            "  --headless            run without a window, GL or sound (tests, bots, benchmarks);\n"
            "                        without it the game opens a 540x960 window (F11: fullscreen)\n"
            "  --fixed-dt SECONDS    advance game time by this much every frame, 0.0001 to 1 (headless\n"
            "                        default 1/60; with a window the real time between frames is used)\n"
            "  --seed N              seed the random source, so a run can be replayed\n"
            "  --log FILE            also write the debug log to FILE\n"
            "  --data-dir DIR        keep saved progress in DIR instead of ~/.local/share/stackorama\n"
            "  --quit-after SECONDS  end cleanly after this much game time\n"
            "  --screenshot FILE     save the frame drawn at --at seconds of game time as a PNG (needs a window)\n"
            "  --at SECONDS          game time of the --screenshot frame (default 0: the first frame)\n"
            "  --screen WxH          the window's size, and the screen of a headless run (default 540x960)\n"
            "\n"
            "  The scriptable player (each may be repeated, with --bot too; an action runs on the first\n"
            "  frame at or after SECONDS of game time, in the order given):\n"
            "  --press PATH@SECONDS  tap the middle of the UI node at PATH (names from the scene root\n"
            "                        joined by '/'), through the hit test a real tap takes; logs\n"
            "                        \"[press] PATH: hit\", \": covered by OTHER\", \": not shown\" or \": not found\"\n"
            "  --key NAME@SECONDS    press a key as the keyboard does (F11: fullscreen in the window,\n"
            "                        Left and Right: the store's items); NAME is one of\n"
            "                        ") +
        keyList(" or ") +
        "\n"
        "  --dump-ui FILE@SECONDS  write the shown UI nodes as JSON: time, state, screen, and per node\n"
        "                        its path, rect [x, y, w, h] in pixels from the top-left, alpha,\n"
        "                        whether a tap would be taken, and the text of labels (with\n"
        "                        the box it is drawn in and its em size in pixels)\n"
        "  --screenshot FILE@SECONDS  save the frame drawn then as a PNG (needs a window)\n"
        "  --resize WxH@SECONDS  resize the window (headless: the screen) to W x H, as a player's\n"
        "                        drag or a turn of the device does; logs \"[resize] WxH\"\n"
        "  --msaa N|auto         multisampling: 0, 2, 4 or 8 samples per pixel; auto (default) is 4,\n"
        "                        or 0 on a software rasteriser such as Mesa's llvmpipe\n"
        "  --content-dir DIR     read models, textures and sounds from DIR instead of the build's\n"
        "                        content folder next to the executable\n"
        "  --debug-overlay       show the combo values over the game, for tuning\n"
        "  --bot ROUNDS          a bot plays ROUNDS rounds through the UI and prints a JSON line per\n"
        "                        round, then a summary (in the window at play speed, headless as\n"
        "                        fast as it can)\n"
        "  --skill S             the bot's aim, 0 (poor) to 1 (sharp); default 0.8\n"
        "  --shop                the bot spends its coins between rounds: it buys the cheapest item\n"
        "                        it does not own, plays a bought food and puts a wallpaper up\n"
        "  --probe-url URL       ask this http(s) address whether the device is online\n"
        "  --date-url URL        take the current date from this http(s) address's date header\n"
        "                        (headless runs ask no address but those given here)\n"
        "  --scores-url URL      send finished rounds to the online leaderboard service there\n"
        "                        (stackorama-scores; off unless given here or in the content)\n"
        "  --offline             never ask: the game counts the device as offline\n"
        "  --watch-clips         the bot watches the promo clips: the double-coins one after a\n"
        "                        round with coins, the second-life one when it cannot pay\n"
        "  --version             print the version and exit\n"
        "  --help                print this text and exit\n";
    return text;
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    if (!args.empty() && args[0] == "save") {
        const bool known = args.size() == 3 && (args[1] == "show" || args[1] == "check") && !args[2].empty();
        if (known) o.saveCommand.assign(args.begin() + 1, args.end());
        else result.error = "save wants show FILE or check FILE";
        return result;
    }
    bool atGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Every option's value: a missing or empty one, or the next flag where a value
        // belongs (a forgotten value), is a usage error rather than a folder or file name.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = a + " needs a value";
                return false;
            }
            const std::string& next = args[i + 1];
            if (next.empty()) {
                result.error = a + " needs a value, not an empty one";
                return false;
            }
            if (next.starts_with("--") || next == "-h") {
                result.error = a + " needs a value before " + next;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fixed-dt") {
            float dt = 0;
            if (!value(v)) return result;
            if (!parseFloat(v, dt) || dt < kMinFixedDt || dt > kMaxFixedDt) {
                result.error = "--fixed-dt wants seconds from 0.0001 to 1, not '" + v + "'";
                return result;
            }
            o.fixedDt = dt;
        } else if (a == "--seed") {
            if (!value(v)) return result;
            if (!parseU64(v, o.seed)) {
                result.error = "--seed wants a whole number, not '" + v + "'";
                return result;
            }
        } else if (a == "--log") {
            if (!value(o.logFile)) return result;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return result;
        } else if (a == "--quit-after") {
            float s = 0;
            if (!value(v)) return result;
            if (!parseFloat(v, s) || s < 0.0f) {
                result.error = "--quit-after wants seconds, not '" + v + "'";
                return result;
            }
            o.quitAfter = s;
        } else if (a == "--screenshot") {
            if (!value(v)) return result;
            // FILE@SECONDS is a step of the script; a plain FILE goes with --at.
            if (const auto step = splitAt(v)) o.script.push_back({ScriptStep::Kind::Screenshot, step->first, step->second});
            else o.screenshotFile = v;
        } else if (a == "--press" || a == "--key" || a == "--dump-ui") {
            if (!value(v)) return result;
            const auto step = splitAt(v);
            const char* what = a == "--press" ? "PATH" : a == "--key" ? "NAME" : "FILE";
            if (!step) {
                result.error = a + " wants " + what + "@SECONDS, not '" + v + "'";
                return result;
            }
            const ScriptStep::Kind kind = a == "--press" ? ScriptStep::Kind::Press
                                          : a == "--key" ? ScriptStep::Kind::Key
                                                         : ScriptStep::Kind::DumpUi;
            if (kind == ScriptStep::Kind::Key && !engine::keyNamed(step->first)) {
                result.error = "--key knows " + keyList(" and ") + ", not '" + step->first + "'";
                return result;
            }
            o.script.push_back({kind, step->first, step->second});
        } else if (a == "--resize") {
            if (!value(v)) return result;
            const auto step = splitAt(v);
            if (!step || !parseScreenSize(step->first)) {
                result.error = "--resize wants WIDTHxHEIGHT@SECONDS, from 200 to 8192 pixels, not '" + v + "'";
                return result;
            }
            o.script.push_back({ScriptStep::Kind::Resize, step->first, step->second});
        } else if (a == "--screen") {
            if (!value(v)) return result;
            o.screen = parseScreenSize(v);
            if (!o.screen) {
                result.error = "--screen wants WIDTHxHEIGHT from 200 to 8192 pixels, not '" + v + "'";
                return result;
            }
        } else if (a == "--at") {
            if (!value(v)) return result;
            if (!parseFloat(v, o.screenshotAt) || o.screenshotAt < 0.0f) {
                result.error = "--at wants seconds, not '" + v + "'";
                return result;
            }
            atGiven = true;
        } else if (a == "--msaa") {
            if (!value(v)) return result;
            std::uint64_t samples = 0;
            if (v == "auto") {
                o.msaaSamples.reset();
            } else if (parseU64(v, samples) && (samples == 0 || samples == 2 || samples == 4 || samples == 8)) {
                o.msaaSamples = static_cast<int>(samples);
            } else {
                result.error = "--msaa wants 0, 2, 4, 8 or auto, not '" + v + "'";
                return result;
            }
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return result;
        } else if (a == "--debug-overlay") {
            o.debugOverlay = true;
        } else if (a == "--bot") {
            std::uint64_t rounds = 0;
            if (!value(v)) return result;
            if (!parseU64(v, rounds) || rounds == 0 || rounds > 1'000'000) {
                result.error = "--bot wants a number of rounds from 1 to 1000000, not '" + v + "'";
                return result;
            }
            o.botRounds = static_cast<int>(rounds);
        } else if (a == "--shop") {
            o.botShops = true;
        } else if (a == "--watch-clips") {
            o.botWatchesClips = true;
        } else if (a == "--skill") {
            if (!value(v)) return result;
            if (!parseFloat(v, o.botSkill) || o.botSkill < 0.0f || o.botSkill > 1.0f) {
                result.error = "--skill wants a number from 0 to 1, not '" + v + "'";
                return result;
            }
        } else if (a == "--probe-url" || a == "--date-url" || a == "--scores-url") {
            if (!value(v)) return result;
            if (!engine::isWebAddress(v)) {
                result.error = a + " wants an http:// or https:// address, not '" + v + "'";
                return result;
            }
            (a == "--probe-url" ? o.probeUrl : a == "--date-url" ? o.dateUrl : o.scoresUrl) = v;
        } else if (a == "--offline") {
            o.offline = true;
        } else {
            result.error = "unknown option '" + a + "'";
            return result;
        }
    }
    if (atGiven && o.screenshotFile.empty()) result.error = "--at goes with --screenshot FILE";
    else if (o.headless && (!o.screenshotFile.empty() || std::any_of(o.script.begin(), o.script.end(), [](const ScriptStep& step) {
                 return step.kind == ScriptStep::Kind::Screenshot;
             })))
        result.error = "--screenshot needs a window; drop --headless";
    else if (o.offline && (!o.probeUrl.empty() || !o.dateUrl.empty() || !o.scoresUrl.empty()))
        result.error = "--offline asks no address; drop --probe-url, --date-url and --scores-url";
    else if (o.botShops && o.botRounds == 0) result.error = "--shop goes with --bot ROUNDS";
    else if (o.botWatchesClips && o.botRounds == 0) result.error = "--watch-clips goes with --bot ROUNDS";
    o.contentAddresses = !o.headless && !o.offline;
    return result;
}
