/*
 * Plays a timed clip and turns its outcome into one callback. begin() stores the callback and
 * joins the buttons; onUpdate() then advances the clock, pose, cues and progress until end() shows
 * the end card. The buttons lead to report(), which destroys the node, and onDestroy() answers for
 * a clip that never reported. All of them use done_ as the mark that an answer is still owed.
 */
#include "game/services/promo/promoClip.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "game/services/musicController.h"

namespace {
void setShown(const engine::Handle<engine::SceneNode>& node, bool shown) {
    if (node) node->setActive(shown);
}
void duck(bool ducked) {
    if (musicController* music = musicController::instance.get()) music->duckMusic(ducked);
}
}  // namespace

void promoClip::begin(const std::string& rewardText, std::function<void(ShowResult)> done) {
    done_ = std::move(done);
    if (m_endCardReward) m_endCardReward->setText(rewardText);
    setShown(m_endCard, false);
    setShown(m_leaveDialog, false);
    duck(true);
    if (m_pose) m_pose(0.0f);
    // Joined now, not at the first frame: a tap may come before it.
    const auto join = [this](const engine::Handle<engine::Button>& button, auto handler) {
        if (button) button->onClick.add(this, handler);
    };
    join(m_closeButton, [this] { pressClose(); });
    join(m_leaveButton, [this] { report(ShowResult::Skipped); });
    join(m_stayButton, [this] { showLeaveDialog(false); });
    join(m_collectButton, [this] { report(ShowResult::Finished); });
}

bool promoClip::holding() const { return !engine::Screen::currentFocused() || (m_leaveDialog && m_leaveDialog->activeSelf()); }

void promoClip::onUpdate() {
    if (!done_ || ended_ || holding()) return;
    elapsed_ = std::min(m_duration, elapsed_ + engine().time().deltaTime());
    if (m_pose) m_pose(elapsed_);
    // One long frame may pass several cues: going from 0.9 to 1.2 s plays those at 1.0 and 1.1, in
    // order. nextCue_ only moves forward, so none repeats.
    for (; nextCue_ < m_cues.size() && m_cues[nextCue_].at <= elapsed_; ++nextCue_)
        if (m_cues[nextCue_].play) m_cues[nextCue_].play();
    // A zero duration shows a full bar instead of dividing by zero, and the clip ends on this
    // update.
    if (m_progress) m_progress->setValue(m_duration > 0.0f ? elapsed_ / m_duration : 1.0f);
    if (elapsed_ >= m_duration) end();
}

// Before the end, closing asks first; after it, the reward is already unlocked.
void promoClip::pressClose() {
    if (ended_) report(ShowResult::Finished);
    else showLeaveDialog(true);
}

void promoClip::showLeaveDialog(bool shown) { setShown(m_leaveDialog, shown); }

void promoClip::end() {
    ended_ = true;
    showLeaveDialog(false);
    setShown(m_endCard, true);
    if (musicController* music = musicController::instance.get()) music->newTipSE();
}

void promoClip::report(ShowResult result) {
    if (!done_) return;
    // done_ is emptied before the node is destroyed, so onDestroy() cannot report Failed as well.
    // The callback runs from a local, which outlives this component.
    auto done = std::move(done_);
    done_ = nullptr;
    engine().destroy(node());
    done(result);
}

// Torn down before it reported (a scene load, the game closing): nothing was earned.
void promoClip::onDestroy() {
    // Comes before the early return, so the music is restored after a reported clip too.
    duck(false);
    if (!done_) return;
    auto done = std::move(done_);
    done_ = nullptr;
    done(ShowResult::Failed);
}
