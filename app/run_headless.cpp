#include "app/run_headless.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/bot.h"
#include "app/interrupt.h"
#include "app/replay_player.h"
#include "app/script_player.h"
#include "app/watching.h"
#include "engine/platform/input.h"

namespace {

// One run of the game; true when the player asked to watch a round or left the one watched,
// and another run follows.
bool runOnce(Watching& watching, std::vector<ScriptStep>& steps, int& status) {
    const Options& options = watching.options();
    GameRuntime runtime(options, watching.folders(), engine::AudioOutput::Silent);
    engine::Engine& engine = runtime.engine();
    // No keyboard here: the script's keys reach the game through the same Input service.
    engine::Input input;
    engine.setService<engine::Input>(&input);
    engine.addTickInput(&input);
    if (options.screen) runtime.screen().setSize({options.screen->width, options.screen->height});
    runtime.start();
    watching.join(runtime, input);
    ScriptedPlayer script(
        std::move(steps), engine, runtime.ui(), [&input](engine::Key key, bool down) { input.injectKey(key, down); },
        [&runtime](int width, int height) {
            runtime.screen().setSize({width, height});
        },
        [&watching] { return watching.runTime(); });
    // The bot and the script share the frames, as in the window: a script can look at the
    // bot's round, or step into it.
    std::optional<Bot> bot;
    if (options.botRounds > 0)
        bot.emplace(
            engine, runtime.ui(),
            BotSettings{.skill = options.botSkill, .seed = options.seed, .shop = options.botShops, .watchClips = options.botWatchesClips});
    const std::unique_ptr<ReplayPlayer> replay = watchedReplay(options, watching.folders().content, engine, runtime.ui());
    const auto quitTime = [&] { return options.quitAfter && watching.runTime() >= static_cast<double>(*options.quitAfter) - 1e-6; };
    // A --quit-after at or before a scripted step's time, or a bot done first, still waits for the step.
    const auto over = [&] {
        if (script.pending()) return false;
        return quitTime() || (bot && bot->roundsPlayed() >= options.botRounds) || (replay && replay->watched());
    };
    const float dt = options.fixedDt.value_or(1.0f / 60.0f);
    bool scriptFailed = false;
    bool switching = false;
    while (!interrupted() && !engine.quitRequested() && !over()) {
        const auto start = std::chrono::steady_clock::now();
        engine.runFrame(dt);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (!script.afterFrame()) {
            scriptFailed = true;
            break;
        }
        // A bot done with its rounds leaves the game be while the script's last steps run.
        if (bot && bot->roundsPlayed() < options.botRounds) bot->actAndReport(took.count());
        if ((switching = watching.switchDue())) break;
    }
    steps = script.stepsLeft();
    const bool another = watching.leave(runtime) && switching;
    engine.removeTickInput(&input);
    engine.setService<engine::Input>(nullptr);
    // The player's run gives way with everything kept; a watched round's folder goes with it.
    if (another) return true;
    if (bot && engine.exitCode() == 0) std::printf("%s\n", botSummaryLine(bot->summary()).c_str());
    const int finished = runtime.finish(engine.exitCode());
    status = scriptFailed ? 1 : finished;
    return false;
}

}  // namespace

int runHeadless(const Options& options, const RunFolders& folders) {
    Watching watching(options, folders);
    std::vector<ScriptStep> steps = scriptSteps(options);
    int status = 0;
    while (runOnce(watching, steps, status)) {}
    return status;
}
