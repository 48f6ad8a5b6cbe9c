// What a frame of the real game costs: heap allocations in the steady frame loop and, with a
// display, frame times in the game's 540x960 window (under xvfb-run: Mesa's llvmpipe).
//
// The binary counts every allocation the main thread makes while a frame is measured
// (counting_allocator.h). A steady frame should make none beyond what a new item or
// effect needs.
//   BM_HomeFrame/window:0   headless: the game booted to home as the app boots it; each
//                           iteration is one frame plus gathering the scene and recording
//                           the UI, which need no GL. Counters: allocs_per_frame, and
//                           worst_frame_allocs.
//   BM_StackFrame/window:0  the same with 50 foods stacked on the plate and the camera rig
//                           raised to the top of the stack, as during play.
//   BM_PlayFrame/window:1   the app's bot at its sharpest playing a round in the window: it
//                           stacks 50 items untimed and undrawn, then plays on over the
//                           growing tower for the timed minute.
//   .../window:1            whole frames in a window, timed as the app times them (events,
//                           frame, draw, swap), for 60 seconds; adds median_ms, worst_ms
//                           and cpu_ms_per_frame (the whole process, rasteriser included),
//                           median_cpu_ms and worst_cpu_ms (the main thread's processor
//                           time frame by frame: what a busy machine cannot stretch);
//                           still_share: the share of frames that copied meshes in from the
//                           renderer's still layer; worst_steady_allocs: the most allocations
//                           in a frame that made or destroyed no scene node (no new item or
//                           effect) and changed no screen (a round that ends saves the game).
//                           Skips without a display.
//   BM_StoreFrame/window:0  headless: a steady frame in the open food store (the slide filled,
//                           the camera moved in, the food turning on the stand).
//   BM_StoreOpen/window:1   ten openings of the food store from home (the game at home long
//                           enough to have taken the store's content up ahead), each timed from the tap
//                           on "OPEN" until the camera has arrived (the camera move, the stand
//                           and the slide built one card a frame), then closed untimed.
//   BM_StoreBrowse/window:1 twenty browses in a row along the food store's slide, each timed
//                           until the stand has brought the next food in.
// Run the window ones alone with --benchmark_filter=window:1.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app/bot.h"
#include "app/game_runtime.h"
#include "bench/counting_allocator.h"
#include "bench/windowed_game.h"
#include "content/scenes/node_names.h"
#include "engine/core/node.h"
#include "engine/core/percentile.h"
#include "engine/render/scene/bounds.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/scene_view.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/flow/gameController.h"
#include "game/gameplay/Gameplay.h"
#include "game/services/promo/promoClipPlayer.h"
#include "game/store/gameStoreController.h"

// ---- The game ----------------------------------------------------------------------------------

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr glm::ivec2 kScreen{540, 960};
constexpr int kWarmUpFrames = 300;  // start-up done, first textures, glyphs and pools made
constexpr double kWindowSeconds = 60.0;
constexpr int kStackedItems = 50;
// Ten minutes of play is far more than a bot needs for the stack; past it, it is stuck.
constexpr int kMostFramesToStack = 60 * 60 * 10;
// The flattest food, so the most of them are in view at once.
constexpr const char* kFoodMesh = "waffle";
constexpr const char* kFoodTexture = "waffle_golden";
constexpr float kPlateWellTop = 0.07f;
constexpr float kCameraAboveTop = 0.4f;  // where the round's camera follows a tall stack

// CPU time of the whole process, the rasteriser's threads included: steadier than frame times
// on a machine busy with other work.
double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::filesystem::path freshDataFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("stackorama_frame_budget_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Foods stacked in the plate's well as a round leaves them, slightly off-centre and turned,
// with the camera rig raised to the top.
void stackFoods(engine::Engine& engine, engine::AssetLibrary& assets) {
    engine::SceneNode* plate = engine.findWithTag("plate");
    const std::shared_ptr<const engine::MeshData> mesh = assets.mesh(kFoodMesh);
    if (!plate || !mesh || mesh->empty()) return;
    const engine::Bounds bounds = engine::Bounds::of(*mesh);
    const float height = bounds.max.y - bounds.min.y;
    const engine::Vec3 base = plate->position() + engine::Vec3(0.0f, kPlateWellTop - bounds.min.y, 0.0f);
    for (int i = 0; i < kStackedItems; ++i) {
        engine::SceneNode& item = engine.activeScene()->createNode("StackedFood");
        const float wobble = static_cast<float>((i * 7) % 5 - 2) * 0.06f;
        item.setLocalPosition(base + engine::Vec3(wobble, height * static_cast<float>(i), -wobble * 0.5f));
        item.setLocalEulerAngles({0.0f, 23.0f * static_cast<float>(i), 0.0f});
        auto& renderer = item.addComponent<engine::MeshRenderer>();
        renderer.setMesh(mesh);
        renderer.setBaseMap(kFoodTexture);
    }
    if (engine::SceneNode* rig = engine.findNode(content::names::kCameraRig)) {
        engine::Vec3 p = rig->localPosition();
        p.y = base.y + height * static_cast<float>(kStackedItems) + kCameraAboveTop;
        rig->setLocalPosition(p);
    }
}

// The store's ways in and out, tapped as a player taps them.
constexpr const char* kStoreButton = "UI_spaceCamera/Store";
constexpr const char* kExtraCoinsButton = "UI_spaceCamera/ExtraCoins/Offer";
constexpr const char* kClaimButton = "UI_spaceOverlay/PopupNotification/Popup/Window/CallToAction";
constexpr int kClipsShown = 4;  // each of the promo clips once
constexpr int kStoreOpenings = 10;
constexpr int kStoreBrowses = 20;
constexpr int kCameraMoveFrames = 70;  // the camera's move into the showroom takes 1.1 s
constexpr int kBrowseFrames = 60;      // the stand's exit and entry take 0.9 s

bool storeOpen() { return gameStoreController::instance && gameStoreController::instance->isOpen(); }

using bench::screenState;
bool atHome() { return screenState() == states::home_Scr; }

// The game as the app runs it, booted to home, optionally with the stack.
struct Game {
    Options options;
    RunFolders folders;
    std::unique_ptr<GameRuntime> runtime;

    explicit Game(bool stacked)
        : folders{.data = freshDataFolder(), .content = STACKORAMA_CONTENT_DIR},
          runtime(std::make_unique<GameRuntime>(options, folders, engine::AudioOutput::Silent)) {
        runtime->screen().setSize(kScreen);
        runtime->start();
        for (int i = 0; i < 1200 && !atHome(); ++i) runtime->engine().runFrame(kFrameTime);
        if (stacked) stackFoods(runtime->engine(), runtime->assets());
    }
    ~Game() {
        runtime.reset();
        std::filesystem::remove_all(folders.data.path());
    }
};

void report(benchmark::State& state, std::uint64_t allocations, std::uint64_t worstFrame, std::size_t frames) {
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["worst_frame_allocs"] = static_cast<double>(worstFrame);
}

// From home into the food store; true once it is open. `frame` runs one frame.
template <class Frame>
bool openFoodStore(engine::UiSystem& ui, const Frame& frame) {
    if (!ui.tap(kStoreButton).hit()) return false;
    for (int i = 0; i < 60; ++i) frame();
    if (!ui.tap(content::names::kSelectorOpen).hit()) return false;
    for (int i = 0; i < 120 && !storeOpen(); ++i) frame();
    return storeOpen();
}

void runHeadless(benchmark::State& state, bool stacked, bool inStore = false) {
    Game game(stacked);
    if (!atHome()) {
        state.SkipWithError("the game did not reach home");
        return;
    }
    engine::Engine& engine = game.runtime->engine();
    if (inStore && !openFoodStore(game.runtime->ui(), [&] { engine.runFrame(kFrameTime); })) {
        state.SkipWithError("the store did not open");
        return;
    }
    engine::SceneView view;
    engine::UiRenderer ui;
    engine::SpriteBatch sprites;
    const engine::Viewport viewport{0, 0, kScreen.x, kScreen.y};
    const auto frame = [&] {
        engine.runFrame(kFrameTime);
        view.gather(engine, viewport);
        sprites.clear();
        ui.draw(engine, sprites, view.camera());
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    std::uint64_t total = 0;
    std::uint64_t worst = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        CountedSpan span;
        frame();
        total += span.count();
        worst = std::max(worst, span.count());
        ++frames;
    }
    report(state, total, worst, frames);
    state.counters["meshes"] = static_cast<double>(view.meshes().size());
}

enum class Scene { Home, Stack, Play, StoreOpen, StoreBrowse, Clip };

void runWindow(benchmark::State& state, Scene what) {
    bench::WindowedGame game;
    std::unique_ptr<Bot> bot;
    const auto atHome = [&] {
        if (what == Scene::Stack) stackFoods(game.engine(), game.runtime().assets());
        if (what != Scene::Play) return true;
        engine::Engine& engine = game.engine();
        bot = std::make_unique<Bot>(engine, game.runtime().ui(), BotSettings{.skill = 1.0f, .seed = 1});
        for (int i = 0; i < kMostFramesToStack && Gameplay::_itemsOverThePlateCount() < kStackedItems; ++i) {
            engine.runFrame(kFrameTime);
            bot->act(0.0);
        }
        if (Gameplay::_itemsOverThePlateCount() < kStackedItems) {
            state.SkipWithError("the bot did not stack 50 items");
            return false;
        }
        return true;
    };
    game.setAfterFrame([&] {
        if (bot) bot->act(0.0);
    });
    if (!game.open(state, "frame_budget", kScreen, atHome)) return;
    GameRuntime& runtime = game.runtime();
    engine::Engine& engine = game.engine();
    engine::SceneRenderer& scene = game.view().scene();
    const auto frame = [&] { game.frame(); };

    std::vector<double> frameMs;
    frameMs.reserve(1 << 20);
    // The processor time the main thread spent on each frame (the game, the driver's uploads;
    // llvmpipe's rasterising threads aside): unlike its wall time, other programs on a busy
    // machine cannot stretch it, so a frame that does too much shows.
    std::vector<double> frameCpuMs;
    frameCpuMs.reserve(frameMs.capacity());
    std::uint64_t total = 0;
    std::uint64_t worst = 0;
    std::uint64_t worstSteady = 0;
    std::size_t fromLayer = 0;
    const auto measured = [&] {
        double ms = 0.0;
        double cpuMs = 0.0;
        {
            const std::size_t nodesBefore = engine.liveNodeCount();
            const states screenBefore = screenState();
            CountedSpan span;
            ms = game.frame(&cpuMs);
            total += span.count();
            worst = std::max(worst, span.count());
            if (engine.liveNodeCount() == nodesBefore && screenState() == screenBefore) worstSteady = std::max(worstSteady, span.count());
        }
        frameMs.push_back(ms);
        frameCpuMs.push_back(cpuMs);
        if (scene.renderer().lastFrameStats().stillMeshes > 0) ++fromLayer;
    };
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        const Clock::time_point began = Clock::now();
        if (what == Scene::StoreOpen) {
            for (int i = 0; i < kStoreOpenings; ++i) {
                if (!runtime.ui().tap(kStoreButton).hit()) break;
                for (int f = 0; f < 60; ++f) frame();
                if (!runtime.ui().tap(content::names::kSelectorOpen).hit()) break;
                for (int f = 0; f < kCameraMoveFrames || !storeOpen(); ++f) measured();
                runtime.ui().tap(content::names::kTopBarClose);
                for (int f = 0; f < 90; ++f) frame();
            }
        } else if (what == Scene::StoreBrowse) {
            if (openFoodStore(runtime.ui(), frame)) {
                for (int f = 0; f < kCameraMoveFrames; ++f) frame();
                for (int i = 0; i < kStoreBrowses; ++i) {
                    gameStoreController::instance->browseBy(i < kStoreBrowses / 2 ? 1 : -1);
                    for (int f = 0; f < kBrowseFrames; ++f) measured();
                }
            }
        } else if (what == Scene::Clip) {
            // Every clip from its button to its end card, the frames of its playing measured.
            for (int i = 0; i < kClipsShown; ++i) {
                if (!runtime.ui().tap(kExtraCoinsButton).hit()) break;
                while (promoClipPlayer::instance && promoClipPlayer::instance->playing() && !promoClipPlayer::instance->playing()->ended())
                    measured();
                if (promoClip* clip = promoClipPlayer::instance ? promoClipPlayer::instance->playing() : nullptr)
                    runtime.ui().tap(&clip->m_collectButton->node());
                for (int f = 0; f < 60; ++f) frame();
                runtime.ui().tap(kClaimButton);
                for (int f = 0; f < 90; ++f) frame();
            }
        } else {
            const Clock::time_point end =
                began + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kWindowSeconds));
            while (Clock::now() < end && frameMs.size() < frameMs.capacity()) measured();
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
    }
    if (frameMs.empty()) {
        state.SkipWithError("nothing was measured");
        return;
    }
    state.counters["cpu_ms_per_frame"] = (processCpuMs() - cpuStart) / static_cast<double>(frameMs.size());
    report(state, total, worst, frameMs.size());
    state.counters["median_ms"] = engine::percentile(frameMs, 50);
    state.counters["worst_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
    state.counters["median_cpu_ms"] = engine::percentile(frameCpuMs, 50);
    state.counters["worst_cpu_ms"] = *std::max_element(frameCpuMs.begin(), frameCpuMs.end());
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["meshes"] = scene.renderer().lastFrameStats().meshDraws;
    state.counters["worst_steady_allocs"] = static_cast<double>(worstSteady);
    state.counters["still_share"] = static_cast<double>(fromLayer) / static_cast<double>(frameMs.size());
    const glm::ivec2 size = game.window().framebufferSize();
    state.SetLabel(std::to_string(size.x) + "x" + std::to_string(size.y));
}

void BM_HomeFrame(benchmark::State& state) {
    if (state.range(0) != 0) runWindow(state, Scene::Home);
    else runHeadless(state, false);
}

void BM_StackFrame(benchmark::State& state) {
    if (state.range(0) != 0) runWindow(state, Scene::Stack);
    else runHeadless(state, true);
}

void BM_PlayFrame(benchmark::State& state) { runWindow(state, Scene::Play); }
void BM_PromoClipFrame(benchmark::State& state) { runWindow(state, Scene::Clip); }

void BM_StoreFrame(benchmark::State& state) { runHeadless(state, false, true); }
void BM_StoreOpen(benchmark::State& state) { runWindow(state, Scene::StoreOpen); }
void BM_StoreBrowse(benchmark::State& state) { runWindow(state, Scene::StoreBrowse); }

BENCHMARK(BM_HomeFrame)->ArgName("window")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackFrame)->ArgName("window")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeFrame)->ArgName("window")->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackFrame)->ArgName("window")->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrame)->ArgName("window")->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PromoClipFrame)->ArgName("window")->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreFrame)->ArgName("window")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOpen)->ArgName("window")->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreBrowse)->ArgName("window")->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
