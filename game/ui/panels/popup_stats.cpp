/*
 * Writes the saved progress into the panel's labels and offers the latest round's replay.
 * updatePanelData, called by panelsController as the stats panel opens or closes, refreshes both
 * the numbers and the watch button. A press on the button looks the replay up again through
 * latestReplay and leaves it as a request in ReplayWatching.
 */
#include "game/ui/panels/popup_stats.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/progress/gameDataController.h"
#include "game/replay/replayWatching.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "game/ui/ExtensionMethods.h"

namespace {
// The replay of the latest round on this computer's board; empty when there is none to watch.
std::vector<std::uint8_t> latestReplay() {
    appStoreGameCenter_controller* board = appStoreGameCenter_controller::instance.get();
    localLeaderboard* local = board ? board->local() : nullptr;
    if (!local) return {};
    std::vector<std::uint8_t> replay;
    // Relies on loadBoard answering before it returns: the callback writes to local variables by
    // reference, and replay is returned right after. One row is enough, as only page.latest is
    // read.
    board->loadBoard(1, [&](bool loaded, const ScorePage& page) {
        if (loaded && page.latest) replay = local->replayOf(page.latest->scoreId);
    });
    return replay;
}
}  // namespace

void popup_stats::onCreate() { ExtensionMethods::makeSingleton(this, instance, node()); }

void popup_stats::onStart() {
    if (watchLatest) watchLatest->onClick.add(this, [this] { watchLatestRound(); });
}

void popup_stats::updatePanelData() {
    // Comes before the test for saved data, so the button is brought up to date even without a
    // gameDataController.
    showWatchLatest();
    const gameDataController* data = gameDataController::instance.get();
    if (!data) return;
    const auto show = [](const engine::Handle<engine::TextLabel>& label, const std::string& text) {
        if (label) label->setText(text);
    };
    // Pairs each label with its number. The labels are references to the panel's own handles, so
    // the table is for use within this call only.
    const struct {
        const engine::Handle<engine::TextLabel>& label;
        std::int32_t value;
    } counts[] = {{highScore_01_text, data->highScore_01}, {gamesPlayed_text, data->gamesPlayed},
                  {foodPlayed_text, data->foodPlayed},     {pancakesPlayed_text, data->pancakesPlayed},
                  {piesPlayed_text, data->piesPlayed},     {wafflesPlayed_text, data->wafflesPlayed},
                  {pizzasPlayed_text, data->pizzasPlayed}, {cookiesPlayed_text, data->cookiesPlayed}};
    for (const auto& count : counts) show(count.label, std::to_string(count.value));
    // Owned out of the total: 3 of 5 foods reads "3/5".
    show(foodProgress_text, std::to_string(data->foodProgress) + "/" + std::to_string(data->foodInGame));
    show(wallpaperProgress_text, std::to_string(data->wallProgress) + "/" + std::to_string(data->wallsInGame));
}

// Rounds played before replays were kept, and runs that cannot play one, offer nothing to watch.
void popup_stats::showWatchLatest() {
    if (!watchLatest) return;
    // The service is tested first, so no replay is fetched when nothing could play it.
    const bool canWatch = engine().service<ReplayWatching>() && !latestReplay().empty();
    watchLatest->node().setActive(canWatch);
}

// Fetches the replay at the press, so it is the round that is latest by then; with no service or
// no replay the press does nothing.
void popup_stats::watchLatestRound() {
    ReplayWatching* watching = engine().service<ReplayWatching>();
    std::vector<std::uint8_t> replay = latestReplay();
    if (watching && !replay.empty()) watching->asked = ReplayWatching::Request{std::move(replay), WatchedFrom::stats};
}
