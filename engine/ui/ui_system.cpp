/*
 * Sizing, layout and pointer routing run in that order, so widgets are hit-tested against
 * rectangles from the same frame. sizeCanvases refills the shared canvases_ list that updateLayout
 * then walks, and both tap overloads lay out first because they may be called between frames.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_pass.h"

namespace engine {

UiSystem::UiSystem(Engine& engine) : engine_(engine), input_(engine) {
    engine_.addFrameSystem(this);
    engine_.setService<UiSystem>(this);
}

UiSystem::~UiSystem() {
    // The service slot is emptied only while it still holds this object, so a UiSystem registered
    // later keeps its place.
    if (engine_.service<UiSystem>() == this) engine_.setService<UiSystem>(nullptr);
    engine_.removeFrameSystem(this);
}

void UiSystem::sizeCanvases() {
    const Screen* screen = engine_.service<Screen>();
    const Vec2 size(screen ? screen->size() : Screen::kDefaultSize);
    Canvas::canvasesOf(engine_, canvases_);
    for (Canvas* canvas : canvases_) canvas->setScreenSize(size);
}

void UiSystem::updateLayout() {
    sizeCanvases();
    for (Canvas* canvas : canvases_) engine::updateLayout(canvas->node());
}

void UiSystem::beforeUpdates() { sizeCanvases(); }

TapResult UiSystem::tap(std::string_view path) {
    updateLayout();
    return input_.tap(path);
}

TapResult UiSystem::tap(SceneNode* node) {
    updateLayout();
    return input_.tap(node);
}

void UiSystem::frameStep(float) {
    updateLayout();
    if (const Input* pointer = engine_.service<Input>()) input_.handle(pointer->pointerEvents());
}

}  // namespace engine
