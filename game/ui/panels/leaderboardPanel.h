// The leaderboard screen: a receipt card over the stats panel with the best scores (the date,
// the food played, a medal for the top three), the latest round highlighted (below the best
// when it is not among them), the player's name with a way to re-roll it, and an invitation
// to a first round when there are no scores. It has no screen state of its own: it opens on
// the leaderboard's request while the stats panel shows, and closes with its close control,
// Escape, or any change of screen. Player names are drawn as plain text.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "game/services/leaderboard/GameServicePlatform.h"

class leaderboardPanel : public engine::Component {
public:
    static inline engine::Handle<leaderboardPanel> instance;
    static constexpr int kRows = 10;

    struct Row {
        engine::Handle<engine::SceneNode> node;
        engine::Handle<engine::UiImage> highlight;  // the latest round's band
        engine::Handle<engine::SceneNode> medal;     // the top three's
        engine::Handle<engine::UiImage> medalFace;
        engine::Handle<engine::TextLabel> rank;
        engine::Handle<engine::TextLabel> name;
        engine::Handle<engine::TextLabel> detail;  // the food and the date
        engine::Handle<engine::TextLabel> score;
    };

    // --- set by the content ---------------------------------------------------------------------
    engine::Handle<engine::SceneNode> panel;
    std::array<Row, kRows> rows;
    Row latestRow;  // the latest round, when it is not among the best
    engine::Handle<engine::SceneNode> emptyState;
    engine::Handle<engine::TextLabel> playerName;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> rerollButton;
    engine::Handle<engine::Button> playButton;  // the empty state's invitation

    void Open();
    void Close();
    bool isOpen() const;
    // What the board showed when it last opened.
    const ScorePage& page() const { return page_; }

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void show(const ScorePage& page);
    void fill(Row& row, const ScoreRecord& record, bool latest);
    void reroll();

    ScorePage page_;
    engine::ListenerId showListener_ = 0;
    engine::ListenerId screenListener_ = 0;
};
