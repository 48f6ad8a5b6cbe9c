// stackorama: the game in a window, its headless mode and its commands (app/options.h).
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/content_folder.h"
#include "app/interrupt.h"
#include "app/options.h"
#include "app/replay_command.h"
#include "app/replay_player.h"
#include "app/run_headless.h"
#include "app/run_window.h"
#include "content/scenes/loading_panel.h"
#include "engine/core/data_folder.h"

namespace {

// The folder for saved progress, or none (with why, which the player is shown) when none can
// be had: the game then runs without saving rather than not at all, and the run fails.
engine::DataFolder dataFolder(const Options& options, bool& fatal) {
    std::filesystem::path folder =
        options.dataDir.empty() ? engine::defaultDataFolder("stackorama") : std::filesystem::path(options.dataDir);
    if (folder.empty()) {
        std::fputs("stackorama: no data folder (neither XDG_DATA_HOME nor HOME is set); progress will not be saved\n", stderr);
        return engine::DataFolder::unavailable("there is no place to keep it (HOME is not set)");
    }
    const std::error_code failure = engine::preparePrivateFolder(folder);
    if (!failure) return engine::DataFolder(folder);
    std::fprintf(stderr, "stackorama: no data folder (cannot make %s: %s)%s\n", folder.c_str(), failure.message().c_str(),
                 options.dataDir.empty() ? "; progress will not be saved" : "");
    fatal = !options.dataDir.empty();
    const bool fileInTheWay = failure == std::errc::not_a_directory;
    return engine::DataFolder::unavailable("the data folder can't be made (" +
                                           (fileInTheWay ? "a file is in its way" : engine::writeFailureInWords(failure)) + ")");
}

// --replay: the round plays again in a folder of its own, offline, so nothing of the player's
// is read, written or sent.
int watchReplay(const Options& given) {
    const std::filesystem::path content = findContentFolder(given.contentDir);
    const CheckedReplay checked = readReplayForThisBuild(given.replayFile, content);
    if (!checked.replay) {
        std::fprintf(stderr, "stackorama: %s: %s\n", given.replayFile.c_str(), checked.refusal.c_str());
        return checked.status;
    }
    const ReplayFolder folder(*checked.replay);
    if (folder.path().empty()) {
        std::fprintf(stderr, "stackorama: no folder to play the round in: %s\n", folder.problem().c_str());
        return 1;
    }
    Options options = given;
    options.dataDir = folder.path().string();
    options.offline = true;
    options.contentAddresses = false;
    options.probeUrl.clear();
    options.dateUrl.clear();
    options.scoresUrl.clear();
    const RunFolders folders{.data = engine::DataFolder(folder.path()), .content = content};
    installInterruptHandlers();
    return options.headless ? runHeadless(options, folders) : runWindow(options, folders);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "stackorama: %s\n\n%s", parsed.error.c_str(), usageText().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("stackorama %s\n", STACKORAMA_VERSION);
        return 0;
    }
    if (options.command) return options.command->run(options.commandWords, std::cout, std::cerr);
    if (!options.replayFile.empty()) return watchReplay(options);
    bool fatal = false;
    RunFolders folders{.data = dataFolder(options, fatal), .content = findContentFolder(options.contentDir)};
    if (fatal) return 1;
    // Held until the game ends: a second copy on the same folder would overwrite its saves.
    if (!folders.data.path().empty()) {
        std::string error;
        switch (folders.data.lock(error)) {
        case engine::FolderLock::Outcome::Held:
            break;
        case engine::FolderLock::Outcome::TakenByAnother: {
            std::fprintf(stderr, "stackorama: the game is already running with the data folder %s\n", folders.data.path().c_str());
            if (options.headless) return 1;
            // A player who started it from the desktop sees no terminal: the window says it,
            // with no data folder, so nothing is written.
            Options shown = options;
            shown.botRounds = 0;
            shown.quitAfter.reset();
            runWindow(shown, {.data = engine::DataFolder(), .content = folders.content}, content::kAlreadyRunningSceneName);
            return 1;
        }
        case engine::FolderLock::Outcome::Failed:
            std::fprintf(stderr, "stackorama: %s; a second copy of the game would not be noticed\n", error.c_str());
            break;
        }
    }
    if (!options.contentDir.empty() && !std::filesystem::is_directory(folders.content)) {
        std::fprintf(stderr, "stackorama: no content folder at %s\n", options.contentDir.c_str());
        return 1;
    }
    installInterruptHandlers();
    return options.headless ? runHeadless(options, folders) : runWindow(options, folders);
}
