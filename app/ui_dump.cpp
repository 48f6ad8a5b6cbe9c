#include "app/ui_dump.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_walk.h"
#include "game/flow/gameController.h"

namespace {

bool isAtOrBelow(const engine::SceneNode* node, const engine::SceneNode& ancestor) {
    for (; node; node = node->parent())
        if (node == &ancestor) return true;
    return false;
}

// The widget a tap at the node's middle reaches, when one would take it now.
const engine::SceneNode* tapTakerAtMiddle(engine::UiInput& input, const engine::SceneNode& node) {
    const std::optional<engine::Vec2> centre = input.centreOf(node);
    if (!centre) return nullptr;
    const engine::Component* taker = input.pressTakerAt(*centre);
    return taker ? &taker->node() : nullptr;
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
                {"rect", {rounded(box.x), rounded(static_cast<float>(size.y) - box.y - box.height), rounded(box.width), rounded(box.height)}},
                {"alpha", rounded(state.alpha)},
                // Taken by the node, one of the node's own, or the widget the node is part of
                // (a button's caption); "taker": by the node itself.
                {"interactable", taker && (isAtOrBelow(taker, node) || isAtOrBelow(&node, *taker))},
                {"taker", taker == &node}};
            if (const auto* label = node.getComponent<engine::TextLabel>()) {
                entry["text"] = label->richText ? engine::parseRichText(label->text()).text : label->text();
                entry["textSize"] = textSize(*label, *rect, box);
            }
            nodes.push_back(std::move(entry));
            return true;
        });
    return {{"time", engine.time().time()},
            {"state", game ? std::string(stateName(game->currentState)) : std::string()},
            {"screen", {size.x, size.y}},
            {"nodes", std::move(nodes)}};
}
