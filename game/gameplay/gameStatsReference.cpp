/*
 * Settles once, at creation, whether the combo readout runs, by switching its node off unless the
 * overlay service asks for it. While it runs, each frame reads three values straight from Gameplay
 * and writes them to whichever labels are set.
 */
#include "game/gameplay/gameStatsReference.h"

#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "game/gameplay/Gameplay.h"

namespace {

// General form, up to seven significant digits: 0.1, 0.415, 2.05.
std::string general7(float value) {
    // The longest result, such as -1.234567e-05, takes 13 characters and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

void setText(const engine::Handle<engine::TextLabel>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

}  // namespace

void gameStatsReference::onCreate() {
    const DebugOverlay* overlay = engine().service<DebugOverlay>();
    if (!overlay || !overlay->shown) node().setActive(false);
}

void gameStatsReference::onUpdate() {
    setText(m_comboValue, "<b>Combo:</b> x" + std::to_string(Gameplay::_comboValue()));
    setText(m_comboDecreaseVelocity, "<b>Combo Velocity:</b> " + general7(Gameplay::_comboSlideVelocity()));
    setText(m_comboIncreaseValue, "<b>Combo Increase value: </b>" + general7(Gameplay::_increaseComboValueBy()));
}
