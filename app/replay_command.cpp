/*
 * Parses the words after "replay" and carries out export and verify, and holds the checks and the
 * headless playback other code can call. Export copies one stored replay out of the leaderboard
 * database without decoding it. Verify passes a file through readReplayForThisBuild, which hands
 * its bytes to checkReplayForThisBuild, and gives a replay that is accepted to playAgain, then
 * compares the outcome with the result in the file. Failures travel as a line of text and an exit
 * status, so nothing but the command functions writes to the streams. checkReplayCommand has to
 * accept the words before runReplayCommand is given them.
 */
#include "app/replay_command.h"

#include <charconv>
#include <cstdlib>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/content_folder.h"
#include "app/game_runtime.h"
#include "app/replay_player.h"
#include "engine/core/control_characters.h"
#include "engine/core/data_folder.h"
#include "engine/platform/input.h"
#include "engine/serial/atomic_file.h"
#include "engine/serial/file_bytes.h"
#include "engine/serial/json_file.h"
#include "engine/storage/sqlite_database.h"
#include "game/progress/gameDataFile.h"
#include "game/replay/roundRecorder.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "game/store/catalogueFile.h"

namespace {

// Frames of a tick each: the replay's inputs are applied per tick either way.
constexpr float kFrameSeconds = engine::GameTime::kTickDeltaTime;
// The limit holds for each catalogue file on its own: 1 MiB.
constexpr std::size_t kMaxCatalogueBytes = 1024 * 1024;

// The text comes out of a replay file, so control characters are escaped to keep a refusal on one
// line.
std::string quoted(const std::string& text) { return "\"" + engine::escapeControlCharacters(text) + "\""; }

// --- export ------------------------------------------------------------------------------------

struct ExportWords {
    std::string which;  // "--last", "--best" or "--round"
    // Has a meaning only when which is "--round"; it is then at least 1.
    std::int64_t round = 0;
    std::string file;
    std::string dataDir;
};

// Walks the words from index 1, as words[0] is "export" itself. Each refusal uses the comma
// operator: error is assigned first, then std::nullopt is what the function returns. Options and
// FILE may come in any order.
std::optional<ExportWords> exportWords(const std::vector<std::string>& words, std::string& error) {
    ExportWords w;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "--last" || word == "--best" || word == "--round") {
            if (!w.which.empty()) return error = "replay export takes one of --last, --best and --round N", std::nullopt;
            w.which = word;
            if (word != "--round") continue;
            // Takes the number's word along with the option. With no word left the number is
            // empty, which from_chars refuses below, so "--round" at the end gets the same message
            // as "--round x".
            const std::string number = i + 1 < words.size() ? words[++i] : std::string();
            const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), w.round);
            // The end test refuses trailing text such as "12x", the failure test covers no digits
            // and values too large for 64 bits, and the last one refuses 0 and "-3", which parse
            // well.
            if (failure != std::errc() || end != number.data() + number.size() || w.round < 1)
                return error = "replay export --round wants a round's number from 1, not '" + number + "'", std::nullopt;
        } else if (word == "--data-dir") {
            if (i + 1 >= words.size() || words[i + 1].empty()) return error = "replay export --data-dir needs a folder", std::nullopt;
            // The folder's word is taken as it stands, even when it starts with a dash. Given
            // twice, the later folder counts.
            w.dataDir = words[++i];
        } else if (word.starts_with("-") || !w.file.empty()) {
            return error = "replay export does not take '" + word + "'", std::nullopt;
        } else {
            w.file = word;
        }
    }
    // Runs after the loop because the choice of round and FILE can stand in either order, so
    // neither can be missed earlier.
    if (w.which.empty() || w.file.empty()) return error = "replay export wants --last, --best or --round N, and a FILE", std::nullopt;
    return w;
}

int exportReplay(const ExportWords& w, std::ostream& out, std::ostream& err) {
    const std::filesystem::path folder = w.dataDir.empty() ? engine::defaultDataFolder("stackorama") : std::filesystem::path(w.dataDir);
    const std::filesystem::path file = folder / localLeaderboard::kFileName;
    std::error_code missing;
    // Tested before the database is opened, so a wrong folder gets a message of its own. The
    // error_code overload makes an unreadable path count as no file instead of throwing.
    if (folder.empty() || !std::filesystem::is_regular_file(file, missing)) {
        err << "stackorama: no rounds are kept in " << folder.string() << " (there is no " << localLeaderboard::kFileName << ")\n";
        return 1;
    }
    engine::SqlDatabase db;
    if (!db.open(file)) {
        err << "stackorama: cannot read " << file.string() << ": " << db.error() << "\n";
        return 1;
    }
    // Rounds kept before replays were have a score and no replay.
    const char* query = w.which == "--last"
                            ? "SELECT s.score, r.replay FROM scores s LEFT JOIN replays r USING (score_id) ORDER BY s.id DESC LIMIT 1"
                        : w.which == "--best"
                            ? "SELECT s.score, r.replay FROM scores s JOIN replays r USING (score_id) ORDER BY s.score DESC, s.id LIMIT 1"
                            : "SELECT s.score, r.replay FROM scores s LEFT JOIN replays r USING (score_id) ORDER BY s.id LIMIT 1 OFFSET ?1";
    // The left joins keep a round without a replay, so --last and --round can say that this very
    // round has none. --best uses an inner join and passes over such rounds; among equal scores it
    // takes the lowest id.
    engine::SqlStatement row = db.prepare(query);
    // OFFSET counts from 0, so round 3 skips two rows. The number is a position in id order, not
    // the id. The other two queries have no parameter to bind.
    if (w.which == "--round") row.bind(1, w.round - 1);
    if (!row.step()) {
        // A step without a row means either a failed read or an empty answer; ok() tells them
        // apart.
        if (!row.ok()) err << "stackorama: cannot read " << file.string() << ": " << db.error() << "\n";
        else if (w.which == "--round") err << "stackorama: there is no round " << w.round << " in " << file.string() << "\n";
        else err << "stackorama: no round with a replay is kept in " << file.string() << "\n";
        return 1;
    }
    const std::int64_t score = row.columnInt(0);
    const engine::SqlBlob replay = row.columnBlob(1);
    if (replay.empty()) {
        err << "stackorama: that round (" << score << " points) was played before the game kept replays\n";
        return 1;
    }
    std::error_code failure;
    if (!engine::writeFileAtomically(w.file, replay, &failure)) {
        err << "stackorama: cannot write " << w.file << ": " << failure.message() << "\n";
        return 1;
    }
    out << "replay of a round of " << score << " points written to " << w.file << "\n";
    return 0;
}

// --- verify ------------------------------------------------------------------------------------

std::optional<std::string> nameInCatalogue(const std::filesystem::path& contentFolder, const char* file, std::uint32_t id) {
    // The id is a zero-based position in the list, so id 2 names the third item. The list may be
    // the whole document or sit under "items". An unreadable file, an id past the end and an item
    // without a text name all give nullopt, which the caller sees as a name that does not match.
    const auto read = engine::readJsonFile(contentFolder / "catalogue" / file, kMaxCatalogueBytes, "CATALOGUE");
    if (!read) return std::nullopt;
    const nlohmann::json& catalogue = read.value();
    const nlohmann::json* items = catalogue.is_object() && catalogue.contains("items") ? &catalogue.at("items") : &catalogue;
    if (!items->is_array() || id >= items->size()) return std::nullopt;
    const nlohmann::json& item = items->at(id);
    if (!item.is_object() || !item.contains("name") || !item.at("name").is_string()) return std::nullopt;
    return item.at("name").get<std::string>();
}

int verifyReplay(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const std::filesystem::path content = findContentFolder({});
    const CheckedReplay checked = readReplayForThisBuild(file, content);
    if (!checked.replay) {
        err << "stackorama: " << file.string() << ": " << checked.refusal << "\n";
        return checked.status;
    }
    const Replay& replay = *checked.replay;
    const ReplayedRound replayed = playAgain(replay, content);
    const std::optional<RoundResult>& result = replayed.result;
    const std::string& problem = replayed.problem;
    // Without a result the line on out is still printed, from a default RoundResult, and matches
    // is then false whatever the replay holds.
    const RoundResult got = result.value_or(RoundResult{});
    const bool matches = result && *result == replay.result;
    out << nlohmann::ordered_json{{"points", got.points},
                                  {"items", got.items},
                                  {"seconds", static_cast<double>(got.ticks) / engine::GameTime::kTicksPerSecond},
                                  {"matches", matches}}
               .dump()
        << "\n";
    // A round that broke off is reported by its cause alone; the comparison of points and items is
    // for rounds that reached game over.
    if (!problem.empty()) err << "stackorama: the replay did not play to its end: " << problem << "\n";
    else if (!matches)
        err << "stackorama: the round played again came to " << got.points << " points and " << got.items << " items; the replay says "
            << replay.result.points << " and " << replay.result.items << "\n";
    return matches ? 0 : 1;
}

}  // namespace

ReplayedRound playAgain(const Replay& replay, const std::filesystem::path& contentFolder) {
    // Declared before the runtime so that it is destroyed after it: the folder must stay until the
    // game using it as data folder is gone.
    ReplayFolder folder(replay);
    if (folder.path().empty()) return {std::nullopt, "no folder to play the round in: " + folder.problem()};
    Options options;
    options.headless = true;
    options.offline = true;
    options.dataDir = folder.path().string();
    ReplayedRound result;
    GameRuntime runtime(options, {.data = engine::DataFolder(folder.path()), .content = contentFolder}, engine::AudioOutput::Silent);
    engine::Engine& engine = runtime.engine();
    // The round's own log is of no use here: the answer is the line printed.
    engine.log().setEcho(false);
    engine::Input input;
    // ReplayPlayer looks the Input up as a service when it injects keys and taps, so it has to be
    // set before the first frame.
    engine.setService<engine::Input>(&input);
    engine.addTickInput(&input);
    runtime.start();
    {
        // The inner scope destroys the player, which leaves the engine's tick inputs, before the
        // Input it injects into is withdrawn. The result is copied out first.
        ReplayPlayer player(engine, runtime.ui(), replay);
        while (!player.finished() && !engine.quitRequested()) engine.runFrame(kFrameSeconds);
        result = {player.result(), player.problem()};
    }
    // The Input is declared after the runtime and so dies before it; the engine must drop both its
    // pointers here.
    engine.removeTickInput(&input);
    engine.setService<engine::Input>(nullptr);
    return result;
}

CheckedReplay readReplayForThisBuild(const std::filesystem::path& file, const std::filesystem::path& contentFolder) {
    const auto bytes = engine::readFileBytes(file, kMaxReplayBytes);
    if (!bytes) {
        const engine::SerialError& error = bytes.error();
        // The size refusal is known by the word "larger" in the reader's problem text together
        // with no system error. If that wording changes, an oversized file falls to the general
        // message below; the status stays 1.
        if (error.systemError == 0 && error.problem.find("larger") != std::string::npos)
            return {std::nullopt, "a replay is at most " + std::to_string(kMaxReplayBytes / 1024) + " KiB; this file is larger", 1};
        return {std::nullopt, "cannot read it: " + error.describe(), 1};
    }
    return checkReplayForThisBuild(bytes.value(), contentFolder);
}

CheckedReplay checkReplayForThisBuild(std::span<const std::uint8_t> bytes, const std::filesystem::path& contentFolder) {
    ReplayRead read = decodeReplay(bytes);
    // A format newer than this build knows is status 2, as the file may be sound; any other
    // decoding fault is status 1.
    if (!read.replay) return {std::nullopt, read.problem, read.fault == ReplayFault::newer ? 2 : 1};
    const Replay& replay = *read.replay;
    // Asked before the catalogue is looked at, so a replay of another build is refused for that
    // reason even if its food is gone too.
    if (replay.build != STACKORAMA_VERSION)
        return {std::nullopt,
                "the round was played on Stackorama " + quoted(replay.build) + "; this is " + STACKORAMA_VERSION +
                    ", which plays it differently and cannot re-play it",
                2};
    const std::optional<std::string> food = nameInCatalogue(contentFolder, "foods.json", replay.food);
    // Compares an optional with a string: a missing name is unequal to any text, even an empty
    // one, so a failed lookup refuses the replay.
    if (food != replay.foodName)
        return {std::nullopt, "the food " + quoted(replay.foodName) + " the round was played with is no longer in the catalogue", 2};
    const std::optional<std::string> wall = nameInCatalogue(contentFolder, "wallpapers.json", replay.wall);
    if (wall != replay.wallName)
        return {std::nullopt, "the wallpaper " + quoted(replay.wallName) + " the round was played with is no longer in the catalogue", 2};
    // The names can still match while other catalogue data differs, so the identity is compared as
    // well, after the checks that can name what is missing.
    if (foodCatalogueIdentity(contentFolder) != replay.catalogue)
        return {std::nullopt, "the food catalogue has changed since the round was played: it cannot be re-played", 2};
    // The reference replay points into the value moved here and must not be used after this.
    return {std::move(read.replay), {}, 0};
}

std::string checkReplayCommand(const std::vector<std::string>& words) {
    // An empty string means the words are fine. Verify takes exactly one word after its own name.
    if (!words.empty() && words[0] == "verify")
        return words.size() == 2 && !words[1].empty() ? std::string() : "replay verify wants a FILE";
    if (!words.empty() && words[0] == "export") {
        std::string error;
        return exportWords(words, error) ? std::string() : error;
    }
    return "replay wants export (--last | --best | --round N) FILE [--data-dir D], or verify FILE";
}

int runReplayCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    // Relies on checkReplayCommand having returned an empty string for these words: words[0],
    // words[1] and the parsed export words are used without another test.
    if (words[0] == "verify") return verifyReplay(words[1], out, err);
    std::string error;
    return exportReplay(*exportWords(words, error), out, err);
}
