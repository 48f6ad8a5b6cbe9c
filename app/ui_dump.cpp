#include "app/ui_dump.h"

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

// A tap at the node's middle reaches a widget that takes it, and that widget is the node, one
// of the node's own, or the widget the node is part of (a button's caption).
bool tapTaken(engine::UiInput& input, const engine::SceneNode& node) {
    const std::optional<engine::Vec2> centre = input.centreOf(node);
    if (!centre) return false;
    const engine::Component* taker = input.pressTakerAt(*centre);
    return taker && (isAtOrBelow(&taker->node(), node) || isAtOrBelow(&node, taker->node()));
}

double rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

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
            nlohmann::ordered_json entry{
                {"path", node.path()},
                {"rect", {rounded(box.x), rounded(static_cast<float>(size.y) - box.y - box.height), rounded(box.width), rounded(box.height)}},
                {"alpha", rounded(state.alpha)},
                {"interactable", tapTaken(ui.input(), node)}};
            if (const auto* label = node.getComponent<engine::TextLabel>())
                entry["text"] = label->richText ? engine::parseRichText(label->text()).text : label->text();
            nodes.push_back(std::move(entry));
            return true;
        });
    return {{"time", engine.time().time()},
            {"state", game ? std::string(stateName(game->currentState)) : std::string()},
            {"screen", {size.x, size.y}},
            {"nodes", std::move(nodes)}};
}
