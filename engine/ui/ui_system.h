// The UI's part of the frame. Every frame it sizes the engine's canvases for the screen (the
// engine's Screen service, or Screen::kDefaultSize without one), runs the layout pass on them
// and routes the frame's pointer events (the engine's Input service, when there is one) to
// their widgets. It joins the engine's frame systems and services when constructed and
// leaves both when destroyed.
//
//     UiSystem ui(engine);    // after the Screen and Input services are set up, or before
//
// The bot, the scriptable player and tests tap widgets through the same routing:
// ui.tap("UI/home/play").
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/ui_input.h"

namespace engine {

class Canvas;

class UiSystem : public FrameSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    UiInput& input() { return input_; }
    // Sizes every canvas for the screen and lays it out, at once.
    void updateLayout();
    // Lays the UI out, then taps through the real hit test (see UiInput::tap).
    TapResult tap(std::string_view path);
    TapResult tap(SceneNode* node);

    // Sizes the canvases for the screen, so that a resize is seen by every component's
    // per-frame work in the same frame.
    void beforeUpdates() override;
    void frameStep(float dt) override;

private:
    void sizeCanvases();

    Engine& engine_;
    UiInput input_;
    std::vector<Canvas*> canvases_;  // reused every frame
};

}  // namespace engine
