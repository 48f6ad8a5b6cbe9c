// CPU cost of a UI frame on a screen of 300 widgets: 75 store cards in a scrolling grid, each
// a sliced rounded panel, a rich-text title, a button with a label and a slider. Target: the
// layout pass and the recording of the quads together within 1 ms per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_batch.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rounded_rect_sprite.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// Measures the processor cost of a user interface without opening a window: layout alone,
// recording quads alone, both together, both after a text change, and a hit test. CardScreen
// builds the whole widget tree and holds what is needed to lay it out and draw it into a
// SpriteBatch. The benchmarks share the one instance that cards() returns, so state left by one is
// what the next starts from. The constructor runs a full frame, which gives the draw and hit-test
// benchmarks a finished layout to work on.
constexpr int kCards = 75;  // four widgets each

struct CardScreen {
    // The engine comes first because the screen and the UI system are constructed from it; members
    // are destroyed in reverse, so it also outlives them.
    Engine engine{EngineOptions{.seed = 1, .echoLog = false}};
    engine::Screen screen{engine, {1080, 1920}};
    UiSystem ui{engine};
    UiRenderer renderer;
    SpriteBatch batch;
    Camera camera;
    // Points at the price label of card 0. The label belongs to its scene node, so this pointer is
    // only borrowed.
    TextLabel* counter = nullptr;
    int widgets = 0;

    CardScreen() {
        camera.viewport = {0, 0, 1080, 1920};
        Canvas& canvas = createCanvas(*engine.activeScene(), "UI");
        canvas.node().addComponent<CanvasScaler>().referenceResolution = {1080, 1920};
        const auto rounded = makeRoundedRectSprite({.radius = 32});

        LayoutRect& viewport = createUiNode(canvas.node(), "viewport", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-60, -300}});
        viewport.node().addComponent<RectMask>();
        viewport.node().addComponent<UiImage>().setColour({1, 1, 1, 0.1f});
        LayoutRect& content =
            createUiNode(viewport.node(), "content", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
        auto& scroll = viewport.node().addComponent<ScrollView>();
        scroll.content = &content;
        scroll.horizontal = false;
        auto& grid = content.node().addComponent<GridLayoutGroup>();
        grid.cellSize = {320, 420};
        grid.spacing = {20, 20};
        grid.constraint = GridConstraint::FixedColumnCount;
        grid.constraintCount = 3;
        auto& fitter = content.node().addComponent<SizeFitter>();
        fitter.fitWidth = false;
        fitter.fitHeight = true;

        for (int i = 0; i < kCards; ++i) {
            LayoutRect& card = createUiNode(content.node(), "card" + std::to_string(i));
            auto& panel = card.node().addComponent<UiImage>();
            panel.sprite = rounded;
            panel.type = ImageType::Sliced;

            LayoutRect& title =
                createUiNode(card.node(), "title",
                             {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -20}, .size = {-40, 80}});
            auto& label = title.node().addComponent<TextLabel>();
            label.fontSize = 40;
            label.setText("Item <color=#e4572e><b>" + std::to_string(i) + "</b></color>");

            LayoutRect& buy =
                createUiNode(card.node(), "buy",
                             {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .position = {0, 20}, .size = {-40, 100}});
            auto& buttonImage = buy.node().addComponent<UiImage>();
            buttonImage.sprite = rounded;
            buttonImage.type = ImageType::Sliced;
            buy.node().addComponent<Button>();
            LayoutRect& price = createUiNode(buy.node(), "price", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
            price.node().addComponent<TextLabel>().setText(std::to_string(100 * (i + 1)));

            LayoutRect& track = createUiNode(card.node(), "progress", {.size = {240, 30}});
            track.node().addComponent<UiImage>();
            auto& slider = track.node().addComponent<Slider>();
            LayoutRect& fill = createUiNode(track.node(), "fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
            fill.node().addComponent<UiImage>();
            slider.setFillRect(&fill);
            slider.setValue(static_cast<float>(i % 10) / 10.0f);
            widgets += 4;
            if (i == 0) counter = price.node().getComponent<TextLabel>();
        }
        frame();  // shape and rasterise every text once
    }

    void layout() { ui.updateLayout(); }
    void draw() {
        // The batch lives as long as the screen, so it is emptied first; otherwise quads would
        // pile up from frame to frame.
        batch.clear();
        renderer.draw(engine, batch, camera);
    }
    // Layout goes first because drawing relies on the rectangles it works out.
    void frame() {
        layout();
        draw();
    }
};

// The screen is built on the first call and kept until the program exits. Each benchmark calls
// this before its loop, so the construction is not timed.
CardScreen& cards() {
    static CardScreen s;
    return s;
}

// Nothing changes between iterations, so this is the cost of a layout pass over a settled screen.
void BM_UiLayout(benchmark::State& state) {
    CardScreen& s = cards();
    for (auto _ : state) s.layout();
    state.counters["widgets"] = s.widgets;
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

void BM_UiDraw(benchmark::State& state) {
    CardScreen& s = cards();
    for (auto _ : state) s.draw();
    // A quad has four vertices, so 1200 vertices count as 300 quads. Both counters describe the
    // last recorded frame.
    state.counters["quads"] = static_cast<double>(s.batch.vertices().size() / 4);
    state.counters["runs"] = static_cast<double>(s.batch.runs().size());
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAndDraw(benchmark::State& state) {
    CardScreen& s = cards();
    for (auto _ : state) s.frame();
    state.counters["widgets"] = s.widgets;
}
// Reported in microseconds, so the target of 1 ms reads as 1000.
BENCHMARK(BM_UiLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// A coin counter that changes every frame: one label shaped and laid out again.
void BM_UiFrameWithChangingCounter(benchmark::State& state) {
    CardScreen& s = cards();
    int coins = 0;
    for (auto _ : state) {
        // The number goes from 0 to 999 and starts again, so the text differs from the previous
        // iteration's each time and its length varies from one to three digits. The label keeps
        // the last value afterwards.
        s.counter->setText(std::to_string(coins++ % 1000));
        s.frame();
    }
}
BENCHMARK(BM_UiFrameWithChangingCounter)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
    CardScreen& s = cards();
    // The point lies inside the scrolling area, away from the border around it. Using the result
    // keeps the search from being optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(s.ui.input().hitTest({540, 1200}));
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
