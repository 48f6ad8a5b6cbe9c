#include "game/ui/saveNotice.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/progress/gameDataController.h"

void saveNotice::onCreate() {
    savingListener_ = gameDataController::savingChange.add(this, [this] { savingChange(); });
    setAlpha(0.0f);
}

// The save was read, or found damaged, and saving may have failed before this notice existed:
// the start-up runs first.
void saveNotice::onStart() {
    const gameDataController* data = gameDataController::instance.get();
    if (!data) return;
    if (!data->keptAsideFile().empty()) show("Saved progress could not be read; it was kept aside as " + data->keptAsideFile());
    if (!data->savingProblem().empty() && !savingToldOf_) savingChange();
}

void saveNotice::onDestroy() { gameDataController::savingChange.remove(savingListener_); }

void saveNotice::savingChange() {
    const gameDataController* data = gameDataController::instance.get();
    if (!data) return;
    savingToldOf_ = true;
    show(data->savingProblem().empty() ? "Progress is saved again" : "Progress can't be saved right now: " + data->savingProblem());
}

void saveNotice::show(std::string text) {
    engine::debugLog("<color=orange>[notice] " + text + "</color>");
    // A notice still being read is not cut short: the next one follows it.
    if (!shown_.empty() && shownFor_ < m_shownSeconds - m_fadeSeconds) waiting_.push_back(std::move(text));
    else display(std::move(text));
}

void saveNotice::display(std::string text) {
    shown_ = std::move(text);
    shownFor_ = 0.0f;
    if (m_noticeText) m_noticeText->setText(shown_);
    setAlpha(1.0f);
}

void saveNotice::onUpdate() {
    if (shown_.empty()) return;
    shownFor_ += engine().time().deltaTime();
    const float fading = shownFor_ - (m_shownSeconds - m_fadeSeconds);
    if (fading <= 0.0f) return;
    setAlpha(std::max(0.0f, 1.0f - fading / m_fadeSeconds));
    if (shownFor_ < m_shownSeconds) return;
    shown_.clear();
    if (waiting_.empty()) return;
    display(std::move(waiting_.front()));
    waiting_.pop_front();
}

void saveNotice::setAlpha(float alpha) {
    if (m_noticeGroup) m_noticeGroup->setAlpha(alpha);
}
