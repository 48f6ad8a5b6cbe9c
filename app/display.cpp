#include "app/display.h"

#include "engine/render/scene/gpu_info.h"

namespace {

constexpr int kAutoSamples = 4;

Display open(int samples) {
    engine::WindowOpenResult opened = engine::Window::open({.msaaSamples = samples});
    Display display{std::move(opened.window), std::move(opened.error), {}, {}};
    if (display.window) display.gpu = engine::graphicsRendererName();
    return display;
}

}  // namespace

Display openDisplay(const Options& options) {
    if (options.msaaSamples) {
        Display display = open(*options.msaaSamples);
        display.msaaReason = "as asked";
        return display;
    }
    Display display = open(kAutoSamples);
    if (!display.window) return display;
    if (display.window->msaaSamples() > 0 && engine::isSoftwareRasteriser(display.gpu)) {
        display.window.reset();
        display = open(0);
        display.msaaReason = "off on a software rasteriser";
    } else {
        display.msaaReason = "automatic";
    }
    return display;
}
