/*
 * Shows a fading message when saving starts to fail or works again. The savingChange event picks
 * the text, show puts it up at full opacity, and onUpdate counts the time and fades it. A
 * non-empty shown_ is what marks the notice as active.
 */
#include "game/ui/saveNotice.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/progress/gameDataController.h"

void saveNotice::onCreate() {
    savingListener_ = gameDataController::savingChange.add(this, [this] { savingChange(); });
    setAlpha(0.0f);
}

// Saving may have failed before this notice existed: the start-up check runs first.
void saveNotice::onStart() {
    const gameDataController* data = gameDataController::instance.get();
    // The check on shown_ keeps a notice already raised by the event from being started again.
    if (data && !data->savingProblem().empty() && shown_.empty()) savingChange();
}

void saveNotice::onDestroy() { gameDataController::savingChange.remove(savingListener_); }

void saveNotice::savingChange() {
    const gameDataController* data = gameDataController::instance.get();
    if (!data) return;
    show(data->savingProblem().empty() ? "Progress is saved again" : "Progress can't be saved right now: " + data->savingProblem());
}

void saveNotice::show(std::string text) {
    shown_ = std::move(text);
    // Restarting the clock gives a message that replaces another its full time on screen.
    shownFor_ = 0.0f;
    if (m_noticeText) m_noticeText->setText(shown_);
    setAlpha(1.0f);
    engine::debugLog("<color=orange>[notice] " + shown_ + "</color>");
}

void saveNotice::onUpdate() {
    if (shown_.empty()) return;
    shownFor_ += engine().time().deltaTime();
    // With 5 seconds shown and 0.5 of fade, this turns positive after 4.5 seconds; at 4.75 it is
    // 0.25, giving an alpha of 0.5.
    const float fading = shownFor_ - (m_shownSeconds - m_fadeSeconds);
    if (fading <= 0.0f) return;
    setAlpha(std::max(0.0f, 1.0f - fading / m_fadeSeconds));
    // Clearing the text ends the per-frame work until the next show.
    if (shownFor_ >= m_shownSeconds) shown_.clear();
}

void saveNotice::setAlpha(float alpha) {
    if (m_noticeGroup) m_noticeGroup->setAlpha(alpha);
}
