/*
 * Draws a card of score rows from one of two sources: the local board or the online scores
 * service. Every way in goes through showTab, which asks the chosen source for a page and hands
 * the answer to show or showOnline; both pass it to showRows, which fills the rows one by one.
 * Answers may come late, so tab_ says which source may still draw and onlineRequest_ lets an
 * outdated online answer be dropped. A row keeps only its score id, and its replay is looked up
 * again when the watch button is pressed.
 */
#include "game/ui/panels/leaderboardPanel.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/serial/local_time.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/replay/replayWatching.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/deviceInternetController.h"
#include "game/services/leaderboard/localLeaderboard.h"
#include "game/services/musicController.h"
#include "game/services/onlineScores/onlineScoresController.h"
#include "game/ui/ExtensionMethods.h"

namespace {
// Gold, silver and bronze.
const glm::vec4 kMedals[] = {{1.0f, 0.79f, 0.29f, 1.0f}, {0.80f, 0.82f, 0.86f, 1.0f}, {0.85f, 0.55f, 0.33f, 1.0f}};

// The chosen tab is the card's cream on the red header; the other sinks into it.
const glm::vec4 kTabChosen{1.0f, 0.965f, 0.898f, 1.0f}, kTabOther{0.72f, 0.227f, 0.157f, 1.0f};
const glm::vec4 kTabChosenText{0.72f, 0.227f, 0.157f, 1.0f}, kTabOtherText{1.0f, 0.965f, 0.898f, 1.0f};

constexpr const char* kOnlineBoard = "all-time";
// A build without the scores service's address.
constexpr const char* kNoOnlineScores = "Online scores are not available in this version of the game.";
// A score the service has not verified yet: it ranks once its replay has been played again.
constexpr const char* kPending = "Pending: being checked";

// An empty handle is skipped, so a part the content did not set is left out without a test at each
// call.
void setShown(const engine::Handle<engine::SceneNode>& node, bool shown) {
    if (node) node->setActive(shown);
}
void setText(const engine::Handle<engine::TextLabel>& label, const std::string& text) {
    if (label) label->setText(text);
}

// "25 Dec 2026", in the player's time zone.
std::string dateOf(std::int64_t unixSeconds) {
    // The month counts from 1 and the table from 0, so month 12 reads index 11, "Dec". Days are
    // padded to two digits: the 5th gives "05 Dec 2026".
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const engine::CivilDate day = engine::civilTimeOf(engine::localTimeFromUnix(unixSeconds)).date;
    char text[32];
    std::snprintf(text, sizeof text, "%02d %s %lld", day.day, kMonths[day.month - 1], static_cast<long long>(day.year));
    return text;
}

// Null when there is no controller, so each caller tests the result before using it.
appStoreGameCenter_controller* board() { return appStoreGameCenter_controller::instance.get(); }
}  // namespace

void leaderboardPanel::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    showListener_ = appStoreGameCenter_controller::_showLeaderboard.add(this, [this] { Open(); });
    screenListener_ = gameController::screenChange.add(this, [this] {
        if (!genericTools::stateCheck(states::stats_Scr)) Close();
    });
    // Coming online (or going offline) while the Online tab shows: it reads the board again.
    internetListener_ = deviceInternetController::InternetStateChange.add(this, [this] {
        // tab_ keeps its value after Close, so isOpen is tested as well; without it a change of
        // connection would bring a closed card back, since showOnline ends by activating the
        // panel.
        if (isOpen() && tab_ == Tab::online) showTab(Tab::online);
    });
}

void leaderboardPanel::onStart() {
    if (closeButton) closeButton->onClick.add(this, [this] { Close(); });
    if (rerollButton) rerollButton->onClick.add(this, [this] { reroll(); });
    if (localTab.button) localTab.button->onClick.add(this, [this] { showTab(Tab::thisComputer); });
    if (onlineTab.button) onlineTab.button->onClick.add(this, [this] { showTab(Tab::online); });
    // The listeners keep plain pointers to rows. That holds because rows and latestRow are members
    // of the panel and never move; the row's scoreId is read at the click, so a refilled row plays
    // the round it shows by then.
    for (Row* row : allRows())
        if (row->watch) row->watch->onClick.add(this, [this, row] { watch(*row); });
    if (playButton)
        playButton->onClick.add(this, [this] {
            // Closing comes first and does not depend on the change of screen, so the card goes
            // even when there is no gameController.
            Close();
            if (gameController* game = gameController::instance.get()) game->gameState(states::home_Scr);
        });
    setShown(panel, false);
}

// The three events are static and outlive the panel, while their listeners capture this, so they
// are removed here by the ids kept in onCreate.
void leaderboardPanel::onDestroy() {
    appStoreGameCenter_controller::_showLeaderboard.remove(showListener_);
    gameController::screenChange.remove(screenListener_);
    deviceInternetController::InternetStateChange.remove(internetListener_);
}

bool leaderboardPanel::isOpen() const { return panel && panel->activeSelf(); }

// Does nothing outside the stats screen or without a board. It starts on the local tab, whichever
// tab was chosen last, and the panel itself becomes visible only in show, once the board has
// answered.
void leaderboardPanel::Open() {
    if (!genericTools::stateCheck(states::stats_Scr) || !board()) return;
    if (musicController* music = musicController::instance.get()) music->btnPressSE();
    showTab(Tab::thisComputer);
}

void leaderboardPanel::Close() {
    ++onlineRequest_;  // an online answer still on its way finds the card closed
    setShown(panel, false);
}

// Choosing the tab already shown reads its board again; reroll and the internet listener use this
// as their refresh.
void leaderboardPanel::showTab(Tab tab) {
    // Set before the board is asked, because the callbacks compare tab_ with their own tab and an
    // answer may arrive before loadBoard returns.
    tab_ = tab;
    markTabs();
    engine::Handle<leaderboardPanel> self(this);
    if (tab == Tab::thisComputer) {
        if (!board()) return;
        // A failed load is drawn as an empty page, which brings up the empty state. An answer that
        // comes after a switch to the online tab is dropped.
        board()->loadBoard(kRows, [self](bool loaded, const ScorePage& page) {
            if (self && self->tab_ == Tab::thisComputer) self->show(loaded ? page : ScorePage{});
        });
        return;
    }
    // Each online read takes a new number. If a second read takes 6 while number 5 is still out,
    // the answer to 5 finds 6 here and is ignored, so an old page cannot replace a newer one.
    const int request = ++onlineRequest_;
    onlineScoresController* online = onlineScoresController::instance.get();
    if (!online) return showOnline({}, kNoOnlineScores);
    // Drawn before the request goes out, so that an answer given during the call is not covered by
    // the loading text.
    showOnline({}, "Loading the online leaderboard\u2026");
    online->loadBoard(kOnlineBoard, kRows, [self, request](onlineScoresController::BoardState state, const ScorePage& page) {
        // Going to the local tab does not raise onlineRequest_, so the number alone would let this
        // answer draw over the local scores; the tab is tested too.
        if (!self || self->onlineRequest_ != request || self->tab_ != Tab::online) return;
        using State = onlineScoresController::BoardState;
        switch (state) {
        case State::notSetUp:
            return self->showOnline({}, kNoOnlineScores);
        case State::offline:
            return self->showOnline({}, "You are offline. The online leaderboard shows once you are back online.");
        case State::failed:
            return self->showOnline({}, "The online leaderboard could not be loaded. Try again later.");
        case State::loaded:
            // The page is passed on even when best is empty, because it may still carry a pending
            // score for latestRow. An empty message hides the message label.
            return self->showOnline(page, page.best.empty() ? "No online scores yet. Finish a round while online to be the first." : "");
        }
    });
}

// Recolours both tabs each time, so the one just left returns to its other colours without being
// remembered.
void leaderboardPanel::markTabs() {
    for (const auto& [tab, which] : {std::pair{&localTab, Tab::thisComputer}, std::pair{&onlineTab, Tab::online}}) {
        const bool chosen = tab_ == which;
        if (tab->button && tab->button->targetGraphic()) tab->button->targetGraphic()->setColour(chosen ? kTabChosen : kTabOther);
        if (tab->caption) tab->caption->setColour(chosen ? kTabChosenText : kTabOtherText);
    }
}

// Takes over the card for the local tab: it hides the message that showOnline may have left, as
// showOnline hides the empty state. The panel is activated last, when its contents are ready.
void leaderboardPanel::show(const ScorePage& page) {
    page_ = page;
    showRows(page, false);
    setShown(emptyState, page.best.empty());
    if (onlineMessage) onlineMessage->node().setActive(false);
    const localLeaderboard* local = board() ? board()->local() : nullptr;
    setText(playerName, local && local->player() ? local->player()->name : std::string());
    setShown(panel, true);
}

void leaderboardPanel::showOnline(const ScorePage& page, const std::string& message) {
    page_ = page;
    showRows(page, true);
    setShown(emptyState, false);
    if (onlineMessage) {
        onlineMessage->node().setActive(!message.empty());
        onlineMessage->setText(message);
    }
    setShown(panel, true);
}

void leaderboardPanel::showRows(const ScorePage& page, bool online) {
    // Locally the latest round is one score; online it is the player's own place.
    const auto isLatest = [&](const ScoreRecord& record) {
        if (!page.latest) return false;
        return online ? record.playerId == page.latest->playerId : record.scoreId == page.latest->scoreId;
    };
    // Notes whether one of the drawn rows was the latest round. With 4 scores and the latest
    // third, rows 0 to 3 are filled, 4 to 9 hidden, and latestRow stays hidden; if none of the
    // drawn rows matches, the latest goes to latestRow.
    bool latestShown = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool used = i < page.best.size();
        setShown(rows[i].node, used);
        if (!used) continue;
        const bool latest = isLatest(page.best[i]);
        latestShown = latestShown || latest;
        fill(rows[i], page.best[i], latest, online);
    }
    const bool latestBelow = page.latest && !latestShown;
    setShown(latestRow.node, latestBelow);
    // latestBelow is true only when page.latest holds a value, so it can be dereferenced here.
    if (latestBelow) fill(latestRow, *page.latest, true, online);
    // Online, a better score still waiting for the service's verdict takes the player's own row,
    // marked pending; its rank shows when the board is read again once it is verified.
    if (online && page.pending) {
        // From here latestRow is overwritten even if the player's verified place was just put in
        // it.
        const localLeaderboard* local = board() ? board()->local() : nullptr;
        ScoreRecord waiting;
        waiting.playerName = local && local->player() ? local->player()->name : std::string();
        waiting.score = *page.pending;
        setShown(latestRow.node, true);
        fill(latestRow, waiting, true, true);
        // fill has just written a rank and a detail from a record where only name and score were
        // set, so these two texts must come after it.
        setText(latestRow.rank, "\u2013");
        setText(latestRow.detail, kPending);
    }
}

// Rows are reused from page to page, so the highlight, medal and watch button are set for both
// outcomes; setting them only when wanted would leave marks of an earlier page.
void leaderboardPanel::fill(Row& row, const ScoreRecord& record, bool latest, bool online) {
    if (row.highlight) row.highlight->setColour(latest ? glm::vec4{1.0f, 0.79f, 0.29f, 0.45f} : glm::vec4{1.0f, 1.0f, 1.0f, 0.0f});
    const bool medalled = record.rank >= 1 && record.rank <= 3;
    setShown(row.medal, medalled);
    // Ranks 1 to 3 map to indexes 0 to 2. The medalled test keeps any other rank, such as 0 or 4,
    // from reading outside the table.
    if (medalled && row.medalFace) row.medalFace->setColour(kMedals[record.rank - 1]);
    setText(row.rank, std::to_string(record.rank));
    // A name from anywhere is shown as it is: the label reads no tags.
    if (row.name) {
        row.name->richText = false;
        row.name->setText(record.playerName);
    }
    // The service keeps no food or date: an online row is its name and its points.
    const std::string date = online ? std::string() : dateOf(record.playedAt);
    // With a food "Pizza" the text is "Pizza", a middle dot and the date; without a food it is the
    // date alone, and online that is empty.
    setText(row.detail, record.food.empty() ? date : record.food + "  \u00b7  " + date);
    setText(row.score, std::to_string(record.score));
    // Only this computer keeps replays, and only a run that can play one offers it.
    row.scoreId = record.scoreId;
    localLeaderboard* local = board() ? board()->local() : nullptr;
    // The replay lookup stands last, so it runs only for a local row when there is a board to ask
    // and a service to play it.
    const bool watchable = !online && local && engine().service<ReplayWatching>() && !local->replayOf(record.scoreId).empty();
    if (row.watch) row.watch->node().setActive(watchable);
}

std::vector<leaderboardPanel::Row*> leaderboardPanel::allRows() {
    std::vector<Row*> all;
    for (Row& row : rows) all.push_back(&row);
    all.push_back(&latestRow);
    return all;
}

// Repeats the tests made in fill, since the replay is fetched anew at the click. The bytes are
// moved into the request left in the service's asked field; with no replay the field is untouched.
void leaderboardPanel::watch(const Row& row) {
    ReplayWatching* watching = engine().service<ReplayWatching>();
    localLeaderboard* local = board() ? board()->local() : nullptr;
    if (!watching || !local) return;
    std::vector<std::uint8_t> replay = local->replayOf(row.scoreId);
    if (!replay.empty()) watching->asked = ReplayWatching::Request{std::move(replay), WatchedFrom::leaderboard};
}

// When rerollName returns false the card stays as it is; otherwise the current tab is read again.
void leaderboardPanel::reroll() {
    localLeaderboard* local = board() ? board()->local() : nullptr;
    if (!local || !local->rerollName(engine().random())) return;
    showTab(tab_);
}
