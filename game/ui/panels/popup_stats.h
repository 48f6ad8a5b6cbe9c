// The stats panel: the high score, games played, the foods and wallpapers owned, the games
// played with each food, and a way to watch the latest round again.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"

class popup_stats : public engine::Component {
public:
    static inline engine::Handle<popup_stats> instance;

    engine::Handle<engine::TextLabel> highScore_01_text;
    engine::Handle<engine::TextLabel> gamesPlayed_text;
    engine::Handle<engine::TextLabel> foodProgress_text;
    engine::Handle<engine::TextLabel> wallpaperProgress_text;
    engine::Handle<engine::TextLabel> foodPlayed_text;
    engine::Handle<engine::TextLabel> pancakesPlayed_text;
    engine::Handle<engine::TextLabel> piesPlayed_text;
    engine::Handle<engine::TextLabel> wafflesPlayed_text;
    engine::Handle<engine::TextLabel> pizzasPlayed_text;
    engine::Handle<engine::TextLabel> cookiesPlayed_text;
    // Shown when the latest round kept its replay and the game can play one.
    engine::Handle<engine::Button> watchLatest;

    void updatePanelData();

protected:
    void onCreate() override;
    void onStart() override;

private:
    void showWatchLatest();
    void watchLatestRound();
};
