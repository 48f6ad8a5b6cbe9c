#include "app/run_window.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/bot.h"
#include "app/display.h"
#include "app/frame_clock.h"
#include "app/game_view.h"
#include "app/interrupt.h"
#include "app/replay_player.h"
#include "app/screenshot.h"
#include "app/script_player.h"
#include "app/watching.h"
#include "engine/platform/frame_loop.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

std::string fixed1(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Everything a run in the window holds. It lives on the heap: in the browser each frame is
// a call from the page, long after runWindow's own stack frame is gone.
struct WindowRun {
    WindowRun(const Options& runOptions, const RunFolders& folders, Display opened, Clock::time_point startTime, const char* startScene)
        : options(runOptions),
          display(std::move(opened)),
          window(*display.window),
          watching(options, folders),
          clock(options.fixedDt),
          launched(startTime),
          firstScene(startScene) {
        open();
    }

    // The game's run in the window: the player's, or a round they watch (app/watching.h).
    void open() {
        runtime = std::make_unique<GameRuntime>(watching.options(), watching.folders(), engine::AudioOutput::Device);
        view = GameView::create(*runtime, window);
    }

    void start() {
        engine::Engine& engine = runtime->engine();
        engine.log().write("[app] " + display.gpu + ", " + std::to_string(window.msaaSamples()) + "x MSAA (" + display.msaaReason + ")");
        // A player who switches away hears nothing until they come back, and misses no clip.
        window.setFocusCallback([this](bool focused) {
            runtime->audio().setMuted(!focused);
            runtime->screen().setFocused(focused);
        });
        runtime->screen().setSize(window.framebufferSize());
        runtime->start(firstScene);
        watching.join(*runtime, window.input());
        // The window takes the new size; the next frame's screen follows its framebuffer.
        script = std::make_unique<ScriptedPlayer>(
            std::move(steps), engine, runtime->ui(), [this](engine::Key key, bool down) { window.pressKey(key, down); },
            [this](int width, int height) {
                window.setSize({width, height});
            },
            [this] { return watching.runTime(); });
        const Options& run = watching.options();
        if (run.botRounds > 0)
            bot = std::make_unique<Bot>(
                engine, runtime->ui(),
                BotSettings{.skill = run.botSkill, .seed = run.seed, .shop = run.botShops, .watchClips = run.botWatchesClips});
        replay = watchedReplay(run, runtime->assets().contentFolder(), engine, runtime->ui());
    }

    // The player asked to watch a round, or left the one watched: the game's run gives way to
    // the next in the same window, with nothing to save (app/watching.h).
    void switchRuns() {
        steps = script->stepsLeft();
        script.reset();
        bot.reset();
        replay.reset();
        const bool another = watching.leave(*runtime);
        view.reset();
        window.setFocusCallback({});
        runtime.reset();
        if (!another) return;
        open();
        start();
    }

    // One frame; false once the run is over.
    bool frame() {
        engine::Engine& engine = runtime->engine();
        if (interrupted() || window.shouldClose() || engine.quitRequested()) return false;
        // A --quit-after at or before a scripted step's time still waits for the step.
        const bool quitTime = options.quitAfter && watching.runTime() >= static_cast<double>(*options.quitAfter) - 1e-6;
        if (quitTime && !script->pending()) return false;
        const Clock::time_point frameStart = Clock::now();
        view->beginFrame();
        const float dt = clock.nextDelta();
        engine.runFrame(dt);
        screenshotFailed = !script->afterFrame(screenshot);
        view->endFrame();
        if (frameTimes.count() == 0)
            engine.log().write("[app] first frame shown " + fixed1(millisecondsSince(launched)) + " ms after start");
        const double frameMs = millisecondsSince(frameStart);
        frameTimes.add(frameMs);
        if (screenshotFailed) return false;
        if (watching.switchDue()) {
            switchRuns();
            return runtime != nullptr;
        }
        if (replay && replay->watched()) return script->pending();
        if (!bot) return true;
        // A bot done with its rounds leaves the game be while the script's last steps run.
        if (bot->roundsPlayed() < options.botRounds) bot->actAndReport(frameMs);
        return bot->roundsPlayed() < options.botRounds || script->pending();
    }

    int finish() {
        engine::Engine& engine = runtime->engine();
        if (bot && engine.exitCode() == 0) std::printf("%s\n", botSummaryLine(bot->summary()).c_str());
        engine.log().write("[app] " + std::to_string(frameTimes.count()) + " frames, median " + fixed1(frameTimes.median()) +
                           " ms, worst " + fixed1(frameTimes.worst()) + " ms");
        view.reset();
        window.setFocusCallback({});
        const int status = runtime->finish(engine.exitCode());
        return screenshotFailed ? 1 : status;
    }

    const Options options;  // a copy: the caller's outlives no browser frame
    Display display;
    engine::Window& window;
    Watching watching;
    std::vector<ScriptStep> steps = scriptSteps(options);
    // Declared after the window, so the view and its GL objects go first.
    std::unique_ptr<GameRuntime> runtime;
    std::unique_ptr<GameView> view;
    std::unique_ptr<ScriptedPlayer> script;
    const ScriptedPlayer::TakeScreenshot screenshot = [this](const std::string& file) { return saveScreenshot(file, view->viewport()); };
    bool screenshotFailed = false;
    FrameClock clock;
    FrameTimes frameTimes;
    std::unique_ptr<Bot> bot;
    std::unique_ptr<ReplayPlayer> replay;
    Clock::time_point launched;
    const char* firstScene;
};

}  // namespace

int runWindow(const Options& options, const RunFolders& folders, const char* firstScene) {
    const Clock::time_point launched = Clock::now();
    Display display = openDisplay(options);
    if (!display.window) {
        std::fprintf(stderr, "stackorama: cannot open a window (%s); use --headless to run without one\n", display.error.c_str());
        return 1;
    }
    auto run = std::make_shared<WindowRun>(options, folders, std::move(display), launched, firstScene);
    if (!run->view) {
        std::fprintf(stderr, "stackorama: cannot draw on this display (%s): no usable OpenGL ES 3.0\n", run->display.gpu.c_str());
        return 1;
    }
    run->start();
    return engine::runFrameLoop([run] { return run->frame(); }, [run] { return run->finish(); });
}
