// The bot's trips to the store between rounds (--bot N --shop), through the same taps a player
// makes: from home it opens the store selector, pages to the store, browses the slide with its
// arrows to the cheapest item it does not own, buys it through the pop-up and, on the new-item
// screen, plays the food or puts the wallpaper up. It shops while one more item is
// affordable, and gives a trip up (closing the store) if it ever stalls.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneNode;
class UiSystem;
}  // namespace engine

class buttonsController;

class BotShopper {
public:
    BotShopper(engine::Engine& engine, engine::UiSystem& ui) : engine_(engine), ui_(ui) {}

    // At home, before a round: true while it is shopping (the caller waits); false once there
    // is nothing it can afford. framesOnScreen counts frames since the screen changed.
    bool shop(buttonsController& buttons, int framesOnScreen);

    // "food/3", "wall/1": bought since the last call, in order.
    std::vector<std::string> takeBought();

private:
    struct Target {
        int store = -1;  // 0 foods, 1 wallpapers: the selector's page
        int id = -1;
    };
    Target cheapestAffordable() const;
    bool press(engine::SceneNode* button);

    engine::Engine& engine_;
    engine::UiSystem& ui_;
    Target target_;
    int tripFrames_ = 0;
    std::vector<std::string> bought_;
};
