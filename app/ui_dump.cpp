#include "app/ui_dump.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/node_names.h"
#include "engine/core/screen.h"
#include "engine/render/scene/camera_component.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_walk.h"
#include "game/flow/gameController.h"
#include "game/gameplay/Gameplay.h"

namespace {

// The widget a tap at the node's middle reaches, when one would take it now.
const engine::SceneNode* tapTakerAtMiddle(engine::UiInput& input, const engine::SceneNode& node) {
    const std::optional<engine::Vec2> centre = input.centreOf(node);
    if (!centre) return nullptr;
    const engine::Component* taker = input.pressTakerAt(*centre);
    return taker ? &taker->node() : nullptr;
}

std::string hitAtMiddle(engine::UiInput& input, const engine::SceneNode& node) {
    const std::optional<engine::Vec2> centre = input.centreOf(node);
    const engine::Graphic* hit = centre ? input.hitTest(*centre) : nullptr;
    return hit ? hit->node().path() : std::string();
}

double rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

// The pixels the label's text takes (a wrapped text breaks at the rectangle's width), for a
// check that it fits the rectangle drawn at `box`.
nlohmann::ordered_json textSize(const engine::TextLabel& label, const engine::LayoutRect& rect, const engine::PixelRect& box) {
    const engine::TextMetrics metrics = label.measure();
    const engine::Vec2 units = rect.size();
    const float width = label.wrap ? std::min(metrics.preferredWidth, units.x) : metrics.preferredWidth;
    const float toPixelsX = units.x > 0.0f ? box.width / units.x : 0.0f;
    const float toPixelsY = units.y > 0.0f ? box.height / units.y : 0.0f;
    return {rounded(width * toPixelsX), rounded(metrics.preferredHeight * toPixelsY)};
}

// Where the label's text is drawn, in the dump's pixels (origin top-left), as its alignment
// places the measured text in the rectangle and a mask above it clips it; the font's em size
// in pixels. A legibility check reads the frame's pixels there.
void addTextPlace(nlohmann::ordered_json& entry, const engine::TextLabel& label, const engine::LayoutRect& rect,
                  const engine::PixelRect& box, const std::optional<engine::PixelRect>& clip, int screenHeight) {
    const engine::TextMetrics metrics = label.measure();
    const engine::Vec2 units = rect.size();
    const float toPixelsX = units.x > 0.0f ? box.width / units.x : 0.0f;
    const float toPixelsY = units.y > 0.0f ? box.height / units.y : 0.0f;
    const float width = (label.wrap ? std::min(metrics.preferredWidth, units.x) : metrics.preferredWidth) * toPixelsX;
    const float height = metrics.preferredHeight * toPixelsY;
    const auto offset = [](auto alignment, float room, float taken) {
        const int step = static_cast<int>(alignment);  // left/top 0, centre 1, right/bottom 2
        return (room - taken) * 0.5f * static_cast<float>(step);
    };
    engine::PixelRect drawn{box.x + offset(label.horizontalAlignment, box.width, width), 0.0f, width, height};
    // The box's y runs up from the bottom; the text hangs from the top.
    drawn.y = box.y + box.height - height - offset(label.verticalAlignment, box.height, height);
    if (clip) {
        const float left = std::max(drawn.x, clip->x), right = std::min(drawn.x + drawn.width, clip->x + clip->width);
        const float bottom = std::max(drawn.y, clip->y), top = std::min(drawn.y + drawn.height, clip->y + clip->height);
        drawn = {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    entry["textBox"] = {rounded(drawn.x), rounded(static_cast<float>(screenHeight) - drawn.y - drawn.height), rounded(drawn.width),
                        rounded(drawn.height)};
    entry["fontPixels"] = rounded(metrics.fontSize * toPixelsY);
}

// A model's box on the screen (origin top-left), as the main camera draws it (the node and
// everything under it): null without the node, a model or a camera.
nlohmann::ordered_json onScreen(engine::Engine& engine, const engine::SceneNode* node, int screenHeight) {
    const engine::CameraComponent* camera = engine::CameraComponent::main(engine);
    if (!node || !camera) return nullptr;
    std::vector<engine::MeshRenderer*> models;
    node->getComponentsInChildren(models);
    if (models.empty()) return nullptr;
    glm::vec2 low{1e9f}, high{-1e9f};
    for (const engine::MeshRenderer* model : models) {
        const engine::Bounds box = model->worldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 pixel = camera->worldToScreenPoint(box.corner(corner));
            low = glm::min(low, glm::vec2(pixel));
            high = glm::max(high, glm::vec2(pixel));
        }
    }
    return {rounded(low.x), rounded(static_cast<float>(screenHeight) - high.y), rounded(high.x - low.x), rounded(high.y - low.y)};
}

// The scene's props a screen must frame: the new-best crown, in view and uncovered, and the
// round's plate, out of the showroom's frame.
nlohmann::ordered_json props(engine::Engine& engine, int screenHeight) {
    const engine::SceneNode* roundNode = engine.findNode(content::names::kRound);
    const Gameplay* round = roundNode ? roundNode->getComponent<Gameplay>() : nullptr;
    const engine::SceneNode* plate = engine.activeScene() ? engine.activeScene()->find(content::names::kPlateLook) : nullptr;
    return {{"crown", onScreen(engine, round ? round->m_crownInGame.get() : nullptr, screenHeight)},
            {"plate", onScreen(engine, plate && plate->activeInHierarchy() ? plate : nullptr, screenHeight)}};
}

}  // namespace

nlohmann::ordered_json dumpUi(engine::Engine& engine, engine::UiSystem& ui) {
    ui.updateLayout();
    const engine::Screen* screen = engine.service<engine::Screen>();
    const glm::ivec2 size = screen ? screen->size() : engine::Screen::kDefaultSize;
    const gameController* game = gameController::instance.get();

    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (engine::Canvas* canvas : engine::Canvas::canvasesOf(engine))
        engine::walkCanvas(*canvas, [&](engine::SceneNode& node, const engine::UiNodeState& state) {
            const auto* rect = node.getComponent<engine::LayoutRect>();
            if (!rect) return true;
            const engine::PixelRect box = engine::screenBounds(rect->rect(), state.toScreen);
            const engine::SceneNode* taker = tapTakerAtMiddle(ui.input(), node);
            nlohmann::ordered_json entry{
                {"path", node.path()},
                {"rect",
                 {rounded(box.x), rounded(static_cast<float>(size.y) - box.y - box.height), rounded(box.width), rounded(box.height)}},
                {"alpha", rounded(state.alpha)},
                // Taken by the node, one of the node's own, or the widget the node is part of
                // (a button's caption); "taker": by the node itself.
                {"interactable", taker && (taker->isDescendantOf(node) || node.isDescendantOf(*taker))},
                {"taker", taker == &node},
                // The topmost picture a pointer there meets: one drawn later and not the node's
                // own means the node lies under it (a panel over it, a pop-up's dim).
                {"hit", hitAtMiddle(ui.input(), node)}};
            // Whether the node paints anything: a picture or text, not fully transparent.
            const auto* graphic = node.getComponent<engine::Graphic>();
            entry["draws"] = graphic && graphic->enabled() && state.alpha * graphic->tintedColour().a > 0.0f;
            if (const auto* label = node.getComponent<engine::TextLabel>()) {
                entry["text"] = label->richText ? engine::parseRichText(label->text()).text : label->text();
                entry["textSize"] = textSize(*label, *rect, box);
                addTextPlace(entry, *label, *rect, box, state.clip, size.y);
                // How opaque the text is drawn: its groups' alpha, its own colour's and its tint's.
                entry["textAlpha"] = rounded(state.alpha * label->tintedColour().a);
            }
            nodes.push_back(std::move(entry));
            return true;
        });
    return {{"time", engine.time().time()},
            {"state", game ? std::string(stateName(game->currentState)) : std::string()},
            {"screen", {size.x, size.y}},
            {"props", props(engine, size.y)},
            {"nodes", std::move(nodes)}};
}
