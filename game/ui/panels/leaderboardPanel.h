// The leaderboard screen: a receipt card over the stats panel with the best scores (the date,
// the food played, a medal for the top three, a button to watch a round kept with its replay),
// the latest round highlighted (below the best
// when it is not among them), the player's name with a way to re-roll it, and an invitation
// to a first round when there are no scores. Two tabs: "This computer" (the local board) and
// "Online" (the online all-time board's best and the player's own place, a better score of the
// player's marked pending until the service has verified it, or why it cannot show them). It has no screen state of its own: it opens on
// the leaderboard's request while the stats panel shows, and closes with its close control,
// Escape, or any change of screen. Player names are drawn as plain text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "game/services/leaderboard/GameServicePlatform.h"

class leaderboardPanel : public engine::Component {
public:
    static inline engine::Handle<leaderboardPanel> instance;
    static constexpr int kRows = 10;

    enum class Tab { thisComputer, online };
    struct TabButton {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::TextLabel> caption;
    };

    struct Row {
        engine::Handle<engine::SceneNode> node;
        engine::Handle<engine::UiImage> highlight;  // the latest round's band
        engine::Handle<engine::SceneNode> medal;    // the top three's
        engine::Handle<engine::UiImage> medalFace;
        engine::Handle<engine::TextLabel> rank;
        engine::Handle<engine::TextLabel> name;
        engine::Handle<engine::TextLabel> detail;  // the food and the date
        engine::Handle<engine::TextLabel> score;
        engine::Handle<engine::Button> watch;  // shown when the round kept its replay
        std::string scoreId;                   // the round it shows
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
    TabButton localTab, onlineTab;
    engine::Handle<engine::TextLabel> onlineMessage;  // not set up, offline, loading or failed

    void Open();
    void Close();
    bool isOpen() const;
    // What the board showed when it last opened.
    const ScorePage& page() const { return page_; }
    Tab tab() const { return tab_; }
    void showTab(Tab tab);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void show(const ScorePage& page);
    void showOnline(const ScorePage& page, const std::string& message);
    void showRows(const ScorePage& page, bool online);
    void fill(Row& row, const ScoreRecord& record, bool latest, bool online);
    void markTabs();
    void reroll();
    void watch(const Row& row);
    std::vector<Row*> allRows();

    ScorePage page_;
    Tab tab_ = Tab::thisComputer;
    int onlineRequest_ = 0;  // an answer to an older request than this is dropped
    engine::ListenerId showListener_ = 0;
    engine::ListenerId screenListener_ = 0;
    engine::ListenerId internetListener_ = 0;
};
