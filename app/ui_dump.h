// What the player sees of the UI, as one JSON object: the game time, the screen state's name,
// the screen's size, and every UI node shown, in drawing order, with its rectangle in screen
// pixels from the top-left, its alpha, whether a tap on it would be taken now, and the text of
// labels without their rich-text tags, with the box the text is drawn in and its em size.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class UiSystem;
}  // namespace engine

nlohmann::ordered_json dumpUi(engine::Engine& engine, engine::UiSystem& ui);
