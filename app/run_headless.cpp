/*
 * Runs the game without a window, stepping the engine by one fixed delta until a signal, a quit
 * request, the quit time or a failed script step ends the loop.
 */
#include "app/run_headless.h"

#include "app/interrupt.h"
#include "app/script_player.h"
#include "engine/platform/input.h"

int runHeadless(const Options& options, const RunFolders& folders) {
    GameRuntime runtime(options, folders, engine::AudioOutput::Silent);
    engine::Engine& engine = runtime.engine();
    // No keyboard here: the script's keys reach the game through the same Input service.
    engine::Input input;
    engine.setService<engine::Input>(&input);
    if (options.screen) runtime.screen().setSize({options.screen->width, options.screen->height});
    runtime.start();
    ScriptedPlayer script(scriptSteps(options), engine, runtime.ui(), input,
                          [&runtime](int width, int height) { runtime.screen().setSize({width, height}); });
    const float dt = options.fixedDt.value_or(1.0f / 60.0f);
    bool scriptFailed = false;
    // Pending steps hold off the quit time: with --quit-after 1 and a press at 3, frames go on to
    // the press.
    while (!interrupted() && !engine.quitRequested() && !(runtime.reachedQuitTime() && !script.pending())) {
        input.beginFrame();
        script.beforeFrame(engine.time().time() + static_cast<double>(dt));
        engine.runFrame(dt);
        if (!script.afterFrame()) {
            scriptFailed = true;
            break;
        }
    }
    // input is destroyed before runtime, so the engine must let go of the pointer first.
    engine.setService<engine::Input>(nullptr);
    return scriptFailed ? 1 : runtime.exitStatus(engine.exitCode());
}
