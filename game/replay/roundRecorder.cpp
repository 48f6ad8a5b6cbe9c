/*
 * Turns a played round into a replay file by listening in on the game's own events. The start
 * event fills a fresh Replay and reseeds the random source; from then on clicks, connection
 * changes and looks away pass through note(), which stamps them with ticks counted from that
 * start. Reaching the game over screen, or an earlier takeReplay(), closes and encodes the round.
 * The recorder has to hear a click before the game does: the first one comes before the round
 * exists, and the last must be noted while recording still runs.
 */
#include "game/replay/roundRecorder.h"

#include <algorithm>

#include "engine/assets/asset_library.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/input.h"
#include "engine/serial/file_bytes.h"
#include "game/flow/gameController.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/progress/gameDataController.h"
#include "game/replay/roundInputs.h"
#include "game/replay/roundTick.h"
#include "game/services/deviceInternetController.h"
#include "game/store/catalogueFile.h"
#include "game/store/wallController.h"
#include "game/ui/buttonsController.h"

namespace {
constexpr std::size_t kMaxCatalogueBytes = 1024 * 1024;

// Held to 0..0x7fffffff so that the cast cannot wrap: -5 is stored as 0, a larger total as the top
// value.
std::uint32_t clampedCount(std::int64_t value) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, 0x7fffffff)); }

std::string nameIn(const ItemDetailsList* list, std::int32_t id) {
    // The sign is tested first, since a negative id cast to size_t would become a huge index.
    if (!list || id < 0 || static_cast<std::size_t>(id) >= list->_itemDetailsList.size()) return {};
    return list->_itemDetailsList[static_cast<std::size_t>(id)]._name;
}
}  // namespace

std::uint32_t foodCatalogueIdentity(const std::filesystem::path& contentFolder) {
    const auto bytes = engine::readFileBytes(contentFolder / "catalogue" / "foods.json", kMaxCatalogueBytes);
    return bytes ? crc32Of(bytes.value()) : 0;
}

// Joined before buttonsController starts, so every click is noted before the game handles it.
void roundRecorder::onCreate() {
    // The round's screens come and go with the scene: the newest recorder is the one.
    instance = this;
    buttons_ = node().getComponent<buttonsController>();
    joinButtons();
}

void roundRecorder::onStart() {
    timesLookedAway_ = engine::Screen::currentTimesLookedAway();
    leave_ = {
        [id = Gameplay::_roundStarted.add(this, [this] { begin(); })] { Gameplay::_roundStarted.remove(id); },
        [id = gameController::screenChange.add(this,
                                               [this] {
                                                   // Other screen changes leave the round open. The
                                                   // recording_ test also keeps a round that
                                                   // takeReplay() already closed from being ended
                                                   // twice.
                                                   if (recording_ && gameController::instance &&
                                                       gameController::instance->currentState == states::gameOver_Scr)
                                                       end();
                                               })] { gameController::screenChange.remove(id); },
        [id = deviceInternetController::InternetStateChange.add(this,
                                                                [this] {
                                                                    const auto* internet = deviceInternetController::instance.get();
                                                                    note(internet && internet->lastState ? RoundInput::wentOnline
                                                                                                         : RoundInput::wentOffline);
                                                                })] { deviceInternetController::InternetStateChange.remove(id); },
    };
}

void roundRecorder::onDestroy() {
    // A newer recorder may have taken instance over; that one must stay.
    if (instance.get() == this) instance.reset();
    // The events are static and their listeners capture this, so they have to be removed before
    // the component goes.
    for (const auto& leave : leave_) leave();
    leave_.clear();
}

// A clip's buttons come with the clip: each button is joined the first time it is there.
void roundRecorder::joinButtons() {
    if (!buttons_) return;
    for (int place = 0; place < replay::kRoundButtons; ++place) {
        engine::Button* button = replay::buttonOf(*buttons_, replay::clickOf(place));
        // This runs again on each update, so a button already held is passed over: a second
        // listener would note its click twice.
        if (!button || std::any_of(joined_.begin(), joined_.end(), [button](const auto& h) { return h.get() == button; })) continue;
        std::erase_if(joined_, [](const auto& h) { return !h; });
        joined_.emplace_back(button);
        engine::Handle<engine::Button> handle(button);
        button->onClick.add(this, [this, handle] {
            if (!handle || !buttons_) return;
            // Looked up at the click, not captured at the join, so the input names the button's
            // place in the table as it is now.
            const std::optional<int> at = replay::placeOf(*buttons_, *handle);
            if (!at) return;
            const RoundInput how = howPressed(*at);
            // The click that starts a round comes while recording_ is still false. It is kept with
            // its tick for begin() to pick up.
            if (recording_) note(how);
            else clicked_ = ReplayInput{static_cast<std::uint32_t>(replay::currentTick(engine())), how};
        });
    }
}

// Between ticks the press came from code (the bot, a script); inside one, from the tick's
// Input: a key the tick saw go down, or else the pointer.
RoundInput roundRecorder::howPressed(int place) const {
    if (!engine().time().inTick()) return replay::clickOf(place);
    if (const engine::Input* input = engine().service<engine::Input>())
        for (const auto& [key, named] :
             {std::pair{engine::Key::Space, RoundInput::keySpace}, std::pair{engine::Key::Enter, RoundInput::keyEnter},
              std::pair{engine::Key::Escape, RoundInput::keyEscape}})
            if (input->keyPressed(key)) return named;
    return replay::tapOf(place);
}

void roundRecorder::onUpdate() {
    joinButtons();
    // The counter is followed between rounds too, where note() drops the input, so a look away
    // before a round is not counted in it. Several looks between two updates leave one input.
    if (const int away = engine::Screen::currentTimesLookedAway(); away != timesLookedAway_) {
        timesLookedAway_ = away;
        note(RoundInput::lookedAway);
    }
}

void roundRecorder::begin() {
    const gameDataController* data = gameDataController::instance.get();
    const PlayableItemsController* foods = Gameplay::_playableItemsController().get();
    const wallController* walls = gameController::instance ? gameController::instance->_wallController.get() : nullptr;
    const engine::AssetLibrary* assets = engine().service<engine::AssetLibrary>();
    // value_or() works out its argument even when a replay has set the seed, so two numbers are
    // drawn either way; the reseed comes after them.
    const std::uint64_t seed =
        replaySeed.value_or((static_cast<std::uint64_t>(engine().random().nextU32()) << 32) | engine().random().nextU32());
    // Good for one round: the next draws its own seed unless a replay sets it again.
    replaySeed.reset();
    engine().random().reseed(seed);
    if (engine::PhysicsSystem* physics = engine().service<engine::PhysicsSystem>()) physics->world().startAfresh();
    startTick_ = replay::currentTick(engine());
    round_ = Replay{
        .build = STACKORAMA_VERSION,
        .catalogue = assets ? foodCatalogueIdentity(assets->contentFolder()) : 0,
        .food = data ? clampedCount(data->actualFoodToServe) : 0,
        .foodName = foods ? foods->_playingItemsDetails._name : std::string(),
        .wall = data ? clampedCount(data->actualWallToShow) : 0,
        .wallName = walls && data ? nameIn(walls->_wallpapersListScriptableObject.get(), data->actualWallToShow) : std::string(),
        .seed = seed,
        .startTick = startTick_,
        .wallet = data ? clampedCount(data->wallet) : 0,
        .online = deviceInternetController::instance && deviceInternetController::instance->lastState,
        .inputs = {},
        .result = {},
    };
    // A click of this very tick is taken as the one that started the round and becomes its input
    // at tick 0; an older one is dropped.
    if (clicked_ && clicked_->tick == startTick_) round_.inputs.push_back({0, clicked_->what});
    clicked_.reset();
    recording_ = true;
    finished_.clear();
}

void roundRecorder::note(RoundInput input) {
    if (!recording_) return;
    // With a round started at 100, an input taken inside tick 106 has the current tick 105 and is
    // stored as 5.
    const std::uint64_t tick = replay::currentTick(engine()) - startTick_;
    // A round longer than any replay holds is kept no further.
    if (tick > kMaxRoundTicks || round_.inputs.size() * 2 > kMaxReplayBytes) return;
    round_.inputs.push_back({static_cast<std::uint32_t>(tick), input});
}

void roundRecorder::end() {
    recording_ = false;
    const std::uint64_t ticks = replay::currentTick(engine()) - startTick_;
    // Points and count are read from Gameplay at this moment, so end() must run while they still
    // stand for this round.
    round_.result = {clampedCount(Gameplay::_gamePoints()), clampedCount(Gameplay::_itemsOverThePlateCount()),
                     static_cast<std::uint32_t>(std::min<std::uint64_t>(ticks, kMaxRoundTicks))};
    finished_ = encodeReplay(round_);
    last_ = round_;
}

std::vector<std::uint8_t> roundRecorder::takeReplay() {
    if (recording_) end();
    return std::exchange(finished_, {});
}
