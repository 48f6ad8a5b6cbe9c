/*
 * Drives a recorded round from the engine's tick callbacks, and makes the throwaway save folder
 * such a round can run in. beforeTick first waits for the home screen, then sets the round's
 * starting state, and from there feeds each input once its tick is due, counted from the start
 * tick. afterTick checks once that a round really began, and checkTheEnd takes the result from
 * roundRecorder or gives up. finished_ is the latch they share: once set, no more inputs are
 * applied.
 */
#include "app/replay_player.h"

#include "app/options.h"
#include "app/replay_command.h"

#include <cstdlib>
#include <system_error>

#include "content/scenes/node_names.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_system.h"
#include "game/flow/gameController.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/progress/gameDataController.h"
#include "game/progress/gameDataFile.h"
#include "game/replay/roundInputs.h"
#include "game/replay/roundRecorder.h"
#include "game/replay/roundTick.h"
#include "game/services/deviceInternetController.h"
#include "game/ui/buttonsController.h"

namespace {
// The home screen's item appears and the camera comes down: a second at home sees it at rest.
constexpr std::uint64_t kTicksAtRest = 60;
// The start-up and the first screen take a few seconds at most.
constexpr std::uint64_t kMostTicksBeforeHome = 60 * 60;
// Once the inputs are spent, an unattended round ends within a minute: the item drops by
// itself, falls, and the continue screen's countdown runs out.
constexpr std::uint64_t kTicksPastTheEnd = 60 * 60;

// Null while the round screens are not in the scene; apply then drops the tap.
buttonsController* buttons(const engine::Engine& engine) {
    engine::SceneNode* screens = engine.findNode(content::names::kRoundScreens);
    return screens ? screens->getComponent<buttonsController>() : nullptr;
}

// No value means the input is not a key, which sends apply on to its remaining cases.
std::optional<engine::Key> keyOf(RoundInput input) {
    switch (input) {
    case RoundInput::keySpace:
        return engine::Key::Space;
    case RoundInput::keyEnter:
        return engine::Key::Enter;
    case RoundInput::keyEscape:
        return engine::Key::Escape;
    default:
        return std::nullopt;
    }
}
}  // namespace

ReplayPlayer::ReplayPlayer(engine::Engine& engine, engine::UiSystem& ui, Replay replay)
    : engine_(engine), ui_(ui), replay_(std::move(replay)) {
    // The engine holds this pointer until the destructor takes it back, so the player must not
    // outlive the engine.
    engine_.addTickInput(this);
}

ReplayPlayer::~ReplayPlayer() { engine_.removeTickInput(this); }

void ReplayPlayer::beforeTick() {
    // Ticks after the end are counted for watched() alone.
    if (finished_) {
        ++ticksSinceTheEnd_;
        return;
    }
    engine::Input* input = engine_.service<engine::Input>();
    // A key pressed in one tick is released at the start of the next. Releases come before new
    // presses, so the same key due in two ticks running goes up and then down again.
    for (engine::Key key : keysDown_)
        if (input) input->injectKey(key, false);
    keysDown_.clear();
    if (!started_) return waitAtHome();
    // Runs before the inputs, so a round that has just ended gets none of those left over.
    checkTheEnd();
    // Replay ticks count from the round's start: with startTick_ at 1000, an input of tick 12 is
    // applied at 1012. Inputs sharing a tick are applied together in their stored order.
    const std::uint64_t tick = replay::currentTick(engine_) - startTick_;
    while (!finished_ && next_ < replay_.inputs.size() && replay_.inputs[next_].tick <= tick) apply(replay_.inputs[next_++].what);
}

void ReplayPlayer::waitAtHome() {
    const gameController* game = gameController::instance.get();
    const bool atHome = game && game->currentState == states::home_Scr && Gameplay::_actualPancakeControlled();
    // Counts ticks at home in a row; leaving home for a single tick starts it over.
    ticksAtHome_ = atHome ? ticksAtHome_ + 1 : 0;
    // Gives up after 3600 ticks only if the game is not at home now, so a stay that has begun may
    // still reach its rest.
    if (++ticksWaited_ > kMostTicksBeforeHome && ticksAtHome_ == 0) {
        finished_ = true;
        problem_ = "the game never came to the home screen to start the round";
        return;
    }
    // At the tick it was played at; once the kitchen is at rest, the time until then is skipped.
    // One that started sooner than this run came home starts at the next tick in the same place
    // of the physics step, and may play out otherwise.
    const std::uint64_t now = replay::currentTick(engine_);
    if (ticksAtHome_ == 0 || (now != replay_.startTick && ticksAtHome_ < kTicksAtRest)) return;
    // With a start tick of 500 and the kitchen at rest at 259, 241 ticks are skipped and the round
    // starts in this same call. When the run is already late, it waits until the delay is a whole
    // number of fixed steps.
    if (now < replay_.startTick) {
        ticksSkipped_ = replay_.startTick - now;
        engine_.skipTicks(ticksSkipped_);
    } else if ((now - replay_.startTick) % engine::GameTime::kTicksPerFixedStep != 0) return;
    if (gameDataController* data = gameDataController::instance.get()) data->wallet = static_cast<std::int32_t>(replay_.wallet);
    // Read by the continue screen as it comes up; the round's later changes come as inputs.
    if (deviceInternetController* internet = deviceInternetController::instance.get()) internet->lastState = replay_.online;
    // The wallet, online state and seed must all be in place before the inputs of tick 0 below,
    // which are what starts the round.
    if (roundRecorder* recorder = roundRecorder::instance.get()) recorder->replaySeed = replay_.seed;
    started_ = true;
    // Read again because now was taken before any skip.
    startTick_ = replay::currentTick(engine_);
    while (next_ < replay_.inputs.size() && replay_.inputs[next_].tick == 0) apply(replay_.inputs[next_++].what);
}

// A key or a pointer's tap takes effect in the tick after it is given.
void ReplayPlayer::afterTick() {
    // Looks only once, at the tick after the start. Later on, a recorder that has stopped means
    // game over, which is checkTheEnd's matter.
    if (!started_ || finished_ || replay::currentTick(engine_) != startTick_ + 1) return;
    if (roundRecorder::instance && roundRecorder::instance->recording()) return;
    finished_ = true;
    problem_ = "the round's first input did not start a round";
}

void ReplayPlayer::apply(RoundInput input) {
    if (replay::isTap(input) || replay::isClick(input)) {
        const buttonsController* pressable = buttons(engine_);
        engine::Button* button = pressable ? replay::buttonOf(*pressable, input) : nullptr;
        if (!button) return;
        if (replay::isClick(input)) {
            // A click goes straight to the button's node and needs no position on the screen.
            ui_.tap(&button->node());
            return;
        }
        // A tap through the pointer reaches the game as the window's does, in the tick's Input.
        ui_.updateLayout();
        // The layout was just brought up to date so that this centre is where the button is now.
        const std::optional<engine::Vec2> centre = ui_.input().centreOf(button->node());
        engine::Input* pointer = engine_.service<engine::Input>();
        if (!centre || !pointer) return;
        pointer->injectPointer({engine::PointerPhase::Down, *centre});
        pointer->injectPointer({engine::PointerPhase::Up, *centre});
    } else if (const std::optional<engine::Key> key = keyOf(input)) {
        if (engine::Input* keyboard = engine_.service<engine::Input>()) {
            keyboard->injectKey(*key, true);
            // Remembered so that the next beforeTick can release it.
            keysDown_.push_back(*key);
        }
    } else if (input == RoundInput::lookedAway) {
        if (engine::Screen* screen = engine_.service<engine::Screen>()) {
            // Focus is lost and regained within one call, so the screen ends up focused and the
            // round can go on.
            screen->setFocused(false);
            screen->setFocused(true);
        }
    } else if (deviceInternetController* internet = deviceInternetController::instance.get()) {
        // Whatever input is left ends here, and everything but wentOnline counts as offline; a new
        // RoundInput needs its own branch above. The state is set before the event so that
        // listeners find the new value.
        internet->lastState = input == RoundInput::wentOnline;
        deviceInternetController::InternetStateChange.raise();
    }
}

void ReplayPlayer::checkTheEnd() {
    const roundRecorder* recorder = roundRecorder::instance.get();
    // Not recording is also true before the round has begun, so a last round must exist as well.
    if (recorder && !recorder->recording() && recorder->lastRound()) {
        finished_ = true;
        result_ = recorder->lastRound()->result;
        const RoundResult& kept = replay_.result;
        engine_.log().write("[replay] the round played again came to " + std::to_string(result_->points) + " points and " +
                            std::to_string(result_->items) + " items" +
                            (*result_ == kept
                                 ? ", as recorded"
                                 : "; it was recorded with " + std::to_string(kept.points) + " and " + std::to_string(kept.items)));
        return;
    }
    // A round recorded at 5000 ticks is given up after 8600, which keeps a caller looping on
    // finished() from running forever.
    if (replay::currentTick(engine_) - startTick_ > static_cast<std::uint64_t>(replay_.result.ticks) + kTicksPastTheEnd) {
        finished_ = true;
        problem_ = "the round went on past its recorded end";
        engine_.log().write("[replay] " + problem_);
    }
}

std::unique_ptr<ReplayPlayer> watchedReplay(const Options& options, const std::filesystem::path& contentFolder, engine::Engine& engine,
                                            engine::UiSystem& ui) {
    // Null means either that no replay was asked for or that the file was refused.
    if (options.replayFile.empty()) return nullptr;
    CheckedReplay checked = readReplayForThisBuild(options.replayFile, contentFolder);
    if (!checked.replay) return nullptr;
    engine.log().write("[replay] watching a round of " + std::to_string(checked.replay->result.points) + " points from " +
                       options.replayFile);
    return std::make_unique<ReplayPlayer>(engine, ui, std::move(*checked.replay));
}

ReplayFolder::ReplayFolder(const Replay& replay) {
    std::error_code failure;
    std::string pattern = (std::filesystem::temp_directory_path(failure) / "stackorama-replay-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in pattern, which is why the path is
    // taken from pattern only afterwards.
    if (failure || !mkdtemp(pattern.data())) {
        problem_ = "cannot make a folder in " + std::filesystem::temp_directory_path(failure).string();
        return;
    }
    path_ = pattern;
    GameData data;
    data.setPlayerActualFoodToServe(static_cast<std::int32_t>(replay.food));
    data.setPlayerActualWallToShow(static_cast<std::int32_t>(replay.wall));
    data.setPlayerWallet(static_cast<std::int32_t>(replay.wallet));
    // The food and wallpaper in use are also put in the stash, so the save lists them among the
    // items held.
    data.getFoodOnStash()->push_back(static_cast<std::int32_t>(replay.food));
    data.getWallsOnStash()->push_back(static_cast<std::int32_t>(replay.wall));
    if (saveGameDataFile(path_ / "gameData.dat", data, &failure)) return;
    // The message is built first because remove_all overwrites failure and path_ is cleared next.
    // The empty path is what tells the caller that there is no folder.
    problem_ = "cannot write in " + path_.string() + ": " + failure.message();
    std::filesystem::remove_all(path_, failure);
    path_.clear();
}

ReplayFolder::~ReplayFolder() {
    // A folder that cannot be removed is left without a word, as a destructor must not throw.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}
