#include "app/display.h"

#include "engine/render/scene/gpu_info.h"

namespace {

constexpr int kAutoSamples = 4;

Display open(const Options& options, int samples, bool visible = true) {
    engine::WindowSettings settings{.msaaSamples = samples, .visible = visible};
    if (options.screen) settings.size = {options.screen->width, options.screen->height};
    // A round watched again says so wherever the window is listed.
    if (!options.replayFile.empty()) settings.title = "Stackorama - replay";
    engine::WindowOpenResult opened = engine::Window::open(settings);
    Display display{std::move(opened.window), std::move(opened.error), {}, {}};
    if (display.window) display.gpu = engine::graphicsRendererName();
    return display;
}

}  // namespace

Display openDisplay(const Options& options) {
    if (options.msaaSamples) {
        Display display = open(options, *options.msaaSamples);
        display.msaaReason = "as asked";
        return display;
    }
    // A hidden window without multisampling names the driver cheaply; under Mesa's llvmpipe
    // merely creating a 4x window takes about five times as long.
    std::optional<std::string> gpu = engine::graphicsRendererNameWithoutWindow();
    // Falls back to a hidden window, which closes at the end of this block, before the visible one
    // opens.
    if (!gpu) {
        Display probe = open(options, 0, false);
        // Hands the caller the probe's error along with the null window.
        if (!probe.window) return probe;
        gpu = probe.gpu;
    }
    const bool software = engine::isSoftwareRasteriser(*gpu);
    Display display = open(options, software ? 0 : kAutoSamples);
    display.msaaReason = software ? "off on a software rasteriser" : "automatic";
    return display;
}
