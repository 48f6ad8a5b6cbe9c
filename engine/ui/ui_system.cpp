#include "engine/ui/ui_system.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout_pass.h"

namespace engine {

UiSystem::UiSystem(Engine& engine) : engine_(engine), input_(engine) { engine_.addFrameSystem(this); }

UiSystem::~UiSystem() { engine_.removeFrameSystem(this); }

void UiSystem::updateLayout() {
    for (Canvas* canvas : Canvas::canvasesOf(engine_)) {
        canvas->setScreenSize(screenSize_);
        engine::updateLayout(canvas->node());
    }
}

bool UiSystem::click(std::string_view path) {
    updateLayout();
    return input_.click(path);
}

bool UiSystem::click(SceneNode& node) {
    updateLayout();
    return input_.click(node);
}

void UiSystem::frameStep(float) {
    updateLayout();
    if (pointerSource_) input_.handle(pointerSource_->pointerEvents());
}

}  // namespace engine
