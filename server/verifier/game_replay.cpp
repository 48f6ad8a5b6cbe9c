#include "server/verifier/game_replay.h"

#include "app/replay_command.h"
#include "engine/platform/os_random.h"

#include <nlohmann/json.hpp>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace verifier {

namespace {

// No round lasts three hours of play, and a core plays about 90 s of it a second: a re-play
// still running after this has gone wrong, and is stopped.
constexpr auto replayTimeLimit = std::chrono::seconds(300);

// Removes the file it names when it goes.
struct TemporaryFile {
    std::filesystem::path path;
    ~TemporaryFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

// The re-play itself, as `stackorama replay verify` plays it; its answer as one line of JSON.
std::string replayHere(const std::string& replay) {
    // The game's verify command reads a file: the replay goes to one of this process's own.
    TemporaryFile file{std::filesystem::temp_directory_path() / ("stackorama-verify-" + engine::osRandomHexId() + ".stkr")};
    {
        std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
        out.write(replay.data(), static_cast<std::streamsize>(replay.size()));
        if (!out.flush()) return nlohmann::json{{"status", 2}, {"problem", "cannot write " + file.path.string()}}.dump();
    }
    std::ostringstream out, err;
    const int status = runReplayCommand({"verify", file.path.string()}, out, err);
    std::string problem = err.str();
    while (!problem.empty() && problem.back() == '\n') problem.pop_back();
    nlohmann::json answer = nlohmann::json::parse(out.str(), nullptr, false);
    if (!answer.is_object()) answer = nlohmann::json::object();
    answer["status"] = status;
    answer["problem"] = problem;
    return answer.dump();
}

}  // namespace

Replayed replayInTheGame(const std::string& replay) {
    // Each re-play runs in a child process of its own: a round leaves state behind in the game's
    // statics that would change the next one played in the same process, and a replay that
    // crashes the game takes only its child with it.
    int channel[2];
    if (pipe(channel) != 0) return {Replayed::Kind::otherBuild, 0, 0, "no pipe for the re-play"};
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return {Replayed::Kind::otherBuild, 0, 0, "cannot start the re-play"};
    }
    if (child == 0) {
        close(channel[0]);
        const std::string answer = replayHere(replay);
        for (size_t written = 0; written < answer.size();) {
            const ssize_t n = write(channel[1], answer.data() + written, answer.size() - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + replayTimeLimit;
    bool timedOut = false;
    for (char buffer[4096];;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        pollfd ready{channel[0], POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) == 0) {
            timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        const ssize_t n = read(channel[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (timedOut) return {Replayed::Kind::otherBuild, 0, 0, "the re-play ran past its time limit"};
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    if (!WIFEXITED(status) || !answer.is_object())
        return {Replayed::Kind::otherBuild, 0, 0, "the re-play stopped without an answer (status " + std::to_string(status) + ")"};
    const std::string problem = answer.value("problem", "");
    // 2: made by another build, or with a catalogue this one no longer has.
    if (answer.value("status", 1) == 2) return {Replayed::Kind::otherBuild, 0, 0, problem};
    if (!answer.contains("points") || !answer.contains("items")) return {Replayed::Kind::damaged, 0, 0, problem};
    return {Replayed::Kind::played, answer["points"].get<long long>(), answer["items"].get<long long>(), problem};
}

}  // namespace verifier
