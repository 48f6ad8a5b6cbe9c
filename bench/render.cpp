// One demo-sized frame: 40 lit, textured meshes at 540x960, with a few UI quads on top.
// Needs a display (run under xvfb-run for Mesa's software renderer); skips without one.
// Reports the median frame time, GPU work included (glFinish), as "median_ms".
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "bench/bench_window.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderer.h"

namespace {

using namespace engine;

// Diagonal bands 16 pixels wide: x + y = 15 is light, 16 is dark. The pattern repeats every 32
// pixels, which divides 128, so neighbouring tiles join without a seam when the wall repeats the
// texture.
std::shared_ptr<Texture> stripedTexture() {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const bool stripe = ((x + y) / 16) % 2 == 0;
            pixels.insert(pixels.end(), {std::uint8_t(stripe ? 230 : 190), std::uint8_t(stripe ? 170 : 120), 80, 255});
        }
    }
    return std::make_shared<Texture>(Texture::create(128, 128, pixels));
}

void BM_RenderDemoFrame(benchmark::State& state) {
    // With vsync on, the swap would wait for the display and hide the real cost of a frame.
    const std::unique_ptr<Window> window = bench::openWindow(state, {.msaaSamples = static_cast<int>(state.range(0)), .vsync = false});
    if (!window) return;
    std::unique_ptr<Renderer> renderer = Renderer::create();
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    {
        // The meshes and materials live in an inner scope so that they are released before the
        // renderer is reset, and the window goes last of all.
        const Mesh pancake = Mesh::create(makeCylinder(0.9f, 0.22f, 48));
        const Mesh wall = Mesh::create(makeQuad(1.0f, 1.0f));
        Material batter;
        batter.baseMap = stripedTexture();
        Material wallpaper = batter;
        wallpaper.baseMapScale = {6.0f, 10.0f};

        const Viewport viewport{0, 0, window->framebufferSize().x, window->framebufferSize().y};
        Camera camera;
        camera.viewport = viewport;
        camera.position = {0.0f, 4.0f, -9.0f};
        camera.rotation = glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0));

        std::vector<double> frameMs;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            window->pollEvents();
            renderer->beginFrame({0.6f, 0.75f, 0.9f, 1.0f}, viewport);
            renderer->setCamera(camera);
            renderer->drawMesh(wall, wallpaper, glm::scale(glm::translate(glm::mat4(1.0f), {0, 5, 4}), {12, 20, 1}));
            // 39 pancakes and the wall make the 40 meshes. i % 3 - 1 shifts them to x = -0.3, 0
            // and 0.3 in turn, and a step of 0.24 against a thickness of 0.22 leaves a small gap
            // between them.
            for (int i = 0; i < 39; ++i) {
                const glm::vec3 at{0.3f * static_cast<float>(i % 3 - 1), 0.24f * static_cast<float>(i), 0.0f};
                renderer->drawMesh(pancake, batter, glm::rotate(glm::translate(glm::mat4(1.0f), at), 0.4f * i, {0, 1, 0}));
            }
            SpriteBatch& ui = renderer->sprites();
            ui.beginScreenLayer();
            // Twelve translucent quads, 36 wide and 40 apart, run from x = 20 to 496, inside the
            // 540-pixel width.
            for (int i = 0; i < 12; ++i) {
                ui.drawRect(nullptr, {20.0f + 40.0f * i, 880.0f, 36.0f, 60.0f}, {0, 0, 1, 1}, {1, 1, 1, 0.8f});
            }
            renderer->endFrame();
            bench::endGpuFrame(state, *window, start, frameMs);
        }
        // Reads the last frame's draw count, so it has to come before renderer.reset().
        bench::reportGpuFrames(state, std::move(frameMs), renderer->lastFrameStats().meshDraws);
    }
    renderer.reset();
}
BENCHMARK(BM_RenderDemoFrame)->ArgName("msaa")->Arg(4)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
