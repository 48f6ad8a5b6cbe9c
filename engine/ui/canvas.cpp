#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/ui/layout_rect.h"

namespace engine {
namespace {

// Enabled canvases of every engine, in the order they were enabled.
std::vector<Canvas*>& enabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void forget(Canvas* canvas) { std::erase(enabledCanvases(), canvas); }

}  // namespace

Canvas::~Canvas() { forget(this); }

// Sized for the screen at once: what is built under it reads a real size before the first frame.
void Canvas::onCreate() {
    if (!getComponent<LayoutRect>()) node().addComponent<LayoutRect>();
    setScreenSize(Vec2(Screen::currentSize()));
}

void Canvas::onEnable() { enabledCanvases().push_back(this); }

void Canvas::onDisable() { forget(this); }

LayoutRect& Canvas::rect() const { return *getComponent<LayoutRect>(); }

void Canvas::setScreenSize(Vec2 pixels) {
    const auto* scaler = getComponent<CanvasScaler>();
    const float scale = scaler ? scaler->scaleFactorFor(pixels) : 1.0f;
    scaleFactor_ = scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
    node().setLocalRotation(kIdentityRotation);
    node().setLocalScale(Vec3(scaleFactor_));
    rect().place({.anchorMin = Vec2(0.0f), .anchorMax = Vec2(0.0f), .pivot = Vec2(0.5f), .size = pixels / scaleFactor_});
    // The node itself sits at the screen's centre, whatever the anchored position reads.
    node().setLocalPosition({pixels.x * 0.5f, pixels.y * 0.5f, node().localPosition().z});
}

void Canvas::canvasesOf(const Engine& engine, std::vector<Canvas*>& into) {
    into.clear();
    for (Canvas* canvas : enabledCanvases())
        if (canvas->node().engine() == &engine) into.push_back(canvas);
    const auto drawnBefore = [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->mode == CanvasMode::ScreenOverlay;
        const bool bOverlay = b->mode == CanvasMode::ScreenOverlay;
        if (aOverlay != bOverlay) return bOverlay;
        return aOverlay ? a->sortOrder < b->sortOrder : a->planeDistance > b->planeDistance;
    };
    // An insertion sort: stable like std::stable_sort, without its buffer, and quick for the
    // handful of canvases a game has.
    for (auto it = into.begin(); it != into.end(); ++it) std::rotate(std::upper_bound(into.begin(), it, *it, drawnBefore), it, it + 1);
}

std::vector<Canvas*> Canvas::canvasesOf(const Engine& engine) {
    std::vector<Canvas*> result;
    canvasesOf(engine, result);
    return result;
}

float CanvasScaler::scaleFactorFor(Vec2 screenPixels) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) return 1.0f;
    const float logWidth = std::log2(screenPixels.x / referenceResolution.x);
    const float logHeight = std::log2(screenPixels.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * std::clamp(match, 0.0f, 1.0f));
}

}  // namespace engine
