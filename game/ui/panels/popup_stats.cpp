#include "game/ui/panels/popup_stats.h"

#include <string>

#include "game/progress/gameDataController.h"
#include "game/ui/ExtensionMethods.h"

void popup_stats::onCreate() { ExtensionMethods::makeSingleton(this, instance, node()); }

void popup_stats::updatePanelData() {
    const gameDataController* data = gameDataController::instance.get();
    if (!data) return;
    const auto show = [](const engine::Handle<engine::TextLabel>& label, const std::string& text) {
        if (label) label->setText(text);
    };
    const struct {
        const engine::Handle<engine::TextLabel>& label;
        std::int32_t value;
    } counts[] = {{highScore_01_text, data->highScore_01}, {gamesPlayed_text, data->gamesPlayed},
                  {foodPlayed_text, data->foodPlayed},     {pancakesPlayed_text, data->pancakesPlayed},
                  {piesPlayed_text, data->piesPlayed},     {wafflesPlayed_text, data->wafflesPlayed},
                  {pizzasPlayed_text, data->pizzasPlayed}, {cookiesPlayed_text, data->cookiesPlayed}};
    for (const auto& count : counts) show(count.label, std::to_string(count.value));
    show(foodProgress_text, std::to_string(data->foodProgress) + "/" + std::to_string(data->foodInGame));
    show(wallpaperProgress_text, std::to_string(data->wallProgress) + "/" + std::to_string(data->wallsInGame));
}
