#include "app/run_window.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/bot.h"
#include "app/display.h"
#include "app/frame_clock.h"
#include "app/interrupt.h"
#include "app/screenshot.h"
#include "app/script_player.h"
#include "engine/platform/input.h"
#include "engine/render/scene/scene_renderer.h"
#include "engine/ui/ui_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string fixed1(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

int runWindow(const Options& options, const RunFolders& folders, const char* firstScene) {
    const Clock::time_point launched = Clock::now();
    Display display = openDisplay(options);
    if (!display.window) {
        std::fprintf(stderr, "stackorama: cannot open a window (%s); use --headless to run without one\n",
                     display.error.c_str());
        return 1;
    }
    engine::Window& window = *display.window;
    // Declared after the window, so the scene and its GL objects go first.
    GameRuntime runtime(options, folders, engine::AudioOutput::Device);
    engine::Engine& engine = runtime.engine();
    std::unique_ptr<engine::SceneRenderer> scene = engine::SceneRenderer::create(&runtime.assets());
    if (!scene) {
        std::fprintf(stderr, "stackorama: cannot draw on this display (%s): no usable OpenGL ES 3.0\n", display.gpu.c_str());
        return 1;
    }
    engine.log().write("[app] " + display.gpu + ", " + std::to_string(window.msaaSamples()) + "x MSAA (" +
                       display.msaaReason + ")");

    engine.setService<engine::Input>(&window.input());
    engine::UiRenderer ui;
    scene->setUiDrawHook([&](engine::SpriteBatch& sprites, const engine::Camera& camera) {
        ui.draw(engine, sprites, camera);
        ui.uploadTextures();
    });
    // A player who switches away hears nothing until they come back, and misses no clip.
    window.setFocusCallback([&](bool focused) {
        runtime.audio().setMuted(!focused);
        runtime.screen().setFocused(focused);
    });
    engine::Viewport viewport;
    engine.setRenderHook([&] {
        if (viewport.width > 0 && viewport.height > 0) scene->render(engine, viewport);
    });

    bool screenshotFailed = false;
    FrameClock clock(options.fixedDt);
    FrameTimes frameTimes;
    runtime.screen().setSize(window.framebufferSize());
    runtime.start(firstScene);
    ScriptedPlayer script(scriptSteps(options), engine, runtime.ui(), window.input());
    const ScriptedPlayer::TakeScreenshot screenshot = [&viewport](const std::string& file) { return saveScreenshot(file, viewport); };
    std::unique_ptr<Bot> bot;
    if (options.botRounds > 0)
        bot = std::make_unique<Bot>(engine, runtime.ui(),
                                    BotSettings{.skill = options.botSkill, .seed = options.seed, .shop = options.botShops,
                                                .watchClips = options.botWatchesClips});
    while (!interrupted() && !window.shouldClose() && !engine.quitRequested()) {
        // A --quit-after at or before a scripted step's time still waits for the step.
        if (runtime.reachedQuitTime() && !script.pending()) break;
        const Clock::time_point frameStart = Clock::now();
        window.pollEvents();
        const glm::ivec2 size = window.framebufferSize();
        runtime.screen().setSize(size);
        viewport = {0, 0, size.x, size.y};
        const float dt = clock.nextDelta();
        script.beforeFrame(engine.time().time() + static_cast<double>(dt));
        engine.runFrame(dt);
        screenshotFailed = !script.afterFrame(screenshot);
        window.swapBuffers();
        if (frameTimes.count() == 0)
            engine.log().write("[app] first frame shown " + fixed1(millisecondsSince(launched)) + " ms after start");
        const double frameMs = millisecondsSince(frameStart);
        frameTimes.add(frameMs);
        if (screenshotFailed) break;
        if (bot) {
            bot->actAndReport(frameMs);
            if (bot->roundsPlayed() >= options.botRounds && !script.pending()) break;
        }
    }
    if (bot && engine.exitCode() == 0) std::printf("%s\n", botSummaryLine(bot->rounds()).c_str());
    engine.log().write("[app] " + std::to_string(frameTimes.count()) + " frames, median " +
                       fixed1(frameTimes.median()) + " ms, worst " + fixed1(frameTimes.worst()) + " ms");

    engine.setRenderHook({});
    scene->setUiDrawHook({});
    window.setFocusCallback({});
    engine.setService<engine::Input>(nullptr);
    return screenshotFailed ? 1 : runtime.exitStatus(engine.exitCode());
}
