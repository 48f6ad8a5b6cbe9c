// The UI's part of the frame: every frame it sizes the engine's canvases for the screen,
// runs the layout pass on them and routes the frame's pointer events to their widgets.
// It joins the engine's frame systems when constructed and leaves when destroyed.
//
//     UiSystem ui(engine);
//     ui.setScreenSize(window->framebufferSize());   // again whenever it changes
//     ui.setPointerSource(&window->input());
//
// Tests press widgets through the same routing: ui.click("UI/home/play").
#pragma once

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/platform/input.h"
#include "engine/ui/ui_input.h"

namespace engine {

class UiSystem : public FrameSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Pixels, origin at the bottom-left corner.
    void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    Vec2 screenSize() const { return screenSize_; }
    // Whose pointer events are routed each frame; null for none. Must outlive this system.
    void setPointerSource(const Input* input) { pointerSource_ = input; }

    UiInput& input() { return input_; }
    // Sizes every canvas for the screen and lays it out, at once.
    void updateLayout();
    // Lays the UI out, then clicks through the real hit test (see UiInput::click).
    bool click(std::string_view path);
    bool click(SceneNode& node);

    void frameStep(float dt) override;

private:
    Engine& engine_;
    UiInput input_;
    Vec2 screenSize_{1080.0f, 1920.0f};
    const Input* pointerSource_ = nullptr;
};

}  // namespace engine
