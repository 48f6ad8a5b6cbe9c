#include "app/run_headless.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/bot.h"
#include "app/interrupt.h"
#include "app/replay_player.h"
#include "app/script_player.h"
#include "engine/platform/input.h"

int runHeadless(const Options& options, const RunFolders& folders) {
    GameRuntime runtime(options, folders, engine::AudioOutput::Silent);
    engine::Engine& engine = runtime.engine();
    // No keyboard here: the script's keys reach the game through the same Input service.
    engine::Input input;
    engine.setService<engine::Input>(&input);
    engine.addTickInput(&input);
    if (options.screen) runtime.screen().setSize({options.screen->width, options.screen->height});
    runtime.start();
    ScriptedPlayer script(
        scriptSteps(options), engine, runtime.ui(), [&input](engine::Key key, bool down) { input.injectKey(key, down); },
        [&runtime](int width, int height) {
            runtime.screen().setSize({width, height});
        });
    // The bot and the script share the frames, as in the window: a script can look at the
    // bot's round, or step into it.
    std::optional<Bot> bot;
    if (options.botRounds > 0)
        bot.emplace(
            engine, runtime.ui(),
            BotSettings{.skill = options.botSkill, .seed = options.seed, .shop = options.botShops, .watchClips = options.botWatchesClips});
    const std::unique_ptr<ReplayPlayer> replay = watchedReplay(options, folders.content, engine, runtime.ui());
    // A --quit-after at or before a scripted step's time, or a bot done first, still waits for the step.
    const auto over = [&] {
        if (script.pending()) return false;
        return runtime.reachedQuitTime() || (bot && bot->roundsPlayed() >= options.botRounds) || (replay && replay->watched());
    };
    const float dt = options.fixedDt.value_or(1.0f / 60.0f);
    bool scriptFailed = false;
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
    }
    engine.removeTickInput(&input);
    engine.setService<engine::Input>(nullptr);
    if (bot && engine.exitCode() == 0) std::printf("%s\n", botSummaryLine(bot->summary()).c_str());
    const int status = runtime.finish(engine.exitCode());
    return scriptFailed ? 1 : status;
}
