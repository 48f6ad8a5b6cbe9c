#include "game/ui/panels/leaderboardPanel.h"

#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "game/services/musicController.h"
#include "game/ui/ExtensionMethods.h"

namespace {
// Gold, silver and bronze.
const glm::vec4 kMedals[] = {{1.0f, 0.79f, 0.29f, 1.0f}, {0.80f, 0.82f, 0.86f, 1.0f}, {0.85f, 0.55f, 0.33f, 1.0f}};

void setShown(const engine::Handle<engine::SceneNode>& node, bool shown) {
    if (node) node->setActive(shown);
}
void setText(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
    if (label) label->setText(text);
}

// "25 Dec 2026", in the player's time zone.
std::string dateOf(std::int64_t unixSeconds) {
    const std::time_t when = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&when, &local)) return {};
    char text[32];
    return std::strftime(text, sizeof text, "%d %b %Y", &local) ? std::string(text) : std::string();
}

appStoreGameCenter_controller* board() { return appStoreGameCenter_controller::instance.get(); }
}  // namespace

void leaderboardPanel::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    showListener_ = appStoreGameCenter_controller::_showLeaderboard.add(this, [this] { Open(); });
    screenListener_ = gameController::screenChange.add(this, [this] {
        if (!genericTools::stateCheck(states::stats_Scr)) Close();
    });
}

void leaderboardPanel::onStart() {
    if (closeButton) closeButton->onClick.add(this, [this] { Close(); });
    if (rerollButton) rerollButton->onClick.add(this, [this] { reroll(); });
    if (playButton)
        playButton->onClick.add(this, [this] {
            Close();
            if (gameController* game = gameController::instance.get()) game->gameState(states::home_Scr);
        });
    setShown(panel, false);
}

void leaderboardPanel::onDestroy() {
    appStoreGameCenter_controller::_showLeaderboard.remove(showListener_);
    gameController::screenChange.remove(screenListener_);
}

bool leaderboardPanel::isOpen() const { return panel && panel->activeSelf(); }

void leaderboardPanel::Open() {
    if (!genericTools::stateCheck(states::stats_Scr) || !board()) return;
    if (musicController* music = musicController::instance.get()) music->btnPressSE();
    engine::Handle<leaderboardPanel> self(this);
    board()->loadBoard(kRows, [self](bool loaded, const ScorePage& page) {
        if (self) self->show(loaded ? page : ScorePage{});
    });
}

void leaderboardPanel::Close() { setShown(panel, false); }

void leaderboardPanel::show(const ScorePage& page) {
    page_ = page;
    const std::string latestId = page.latest ? page.latest->scoreId : std::string();
    bool latestShown = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < page.best.size();
        setShown(rows[i].node, used);
        if (!used) continue;
        const bool latest = page.best[i].scoreId == latestId;
        latestShown = latestShown || latest;
        fill(rows[i], page.best[i], latest);
    }
    const bool latestBelow = page.latest && !latestShown;
    setShown(latestRow.node, latestBelow);
    if (latestBelow) fill(latestRow, *page.latest, true);
    setShown(emptyState, page.best.empty());
    const localLeaderboard* local = board() ? board()->local() : nullptr;
    setText(playerName, local && local->player() ? local->player()->name : std::string());
    setShown(panel, true);
}

void leaderboardPanel::fill(Row& row, const ScoreRecord& record, bool latest) {
    if (row.highlight) row.highlight->setColour(latest ? glm::vec4{1.0f, 0.79f, 0.29f, 0.45f} : glm::vec4{1.0f, 1.0f, 1.0f, 0.0f});
    const bool medalled = record.rank >= 1 && record.rank <= 3;
    setShown(row.medal, medalled);
    if (medalled && row.medalFace) row.medalFace->setColour(kMedals[record.rank - 1]);
    setText(row.rank, std::to_string(record.rank));
    // A name from anywhere is shown as it is: the label reads no tags.
    if (row.name) {
        row.name->richText = false;
        row.name->setText(record.playerName);
    }
    const std::string date = dateOf(record.playedAt);
    setText(row.detail, record.food.empty() ? date : record.food + "  \u00b7  " + date);
    setText(row.score, std::to_string(record.score));
}

void leaderboardPanel::reroll() {
    localLeaderboard* local = board() ? board()->local() : nullptr;
    if (!local || !local->rerollName(engine().random())) return;
    Open();
}
