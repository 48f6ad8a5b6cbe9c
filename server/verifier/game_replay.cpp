#include "server/verifier/game_replay.h"

#include "app/replay_command.h"
#include "engine/platform/os_random.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace verifier {

namespace {

// Removes the file it names when it goes.
struct TemporaryFile {
    std::filesystem::path path;
    ~TemporaryFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

}  // namespace

Replayed replayInTheGame(const std::string& replay) {
    // The game's verify command reads a file: the replay goes to one of this process's own.
    TemporaryFile file{std::filesystem::temp_directory_path() / ("stackorama-verify-" + engine::osRandomHexId() + ".stkr")};
    {
        std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
        out.write(replay.data(), static_cast<std::streamsize>(replay.size()));
        if (!out.flush()) return {Replayed::Kind::otherBuild, 0, 0, "cannot write " + file.path.string()};
    }
    std::ostringstream out, err;
    const int status = runReplayCommand({"verify", file.path.string()}, out, err);
    std::string problem = err.str();
    while (!problem.empty() && problem.back() == '\n') problem.pop_back();
    // 2: made by another build, or with a catalogue this one no longer has.
    if (status == 2) return {Replayed::Kind::otherBuild, 0, 0, problem};
    const nlohmann::json result = nlohmann::json::parse(out.str(), nullptr, false);
    if (!result.is_object() || !result.contains("points") || !result.contains("items")) return {Replayed::Kind::damaged, 0, 0, problem};
    return {Replayed::Kind::played, result["points"].get<long long>(), result["items"].get<long long>(), problem};
}

}  // namespace verifier
