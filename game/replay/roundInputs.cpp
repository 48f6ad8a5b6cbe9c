/*
 * Maps between recorded inputs and the buttons on screen, in both directions through one table.
 * buttonOf goes from an input to its button, and placeOf from a button to its place; the table is
 * rebuilt on each call, so it reflects the clip playing at that moment.
 */
#include "game/replay/roundInputs.h"

#include <array>

#include "game/services/promo/promoClip.h"
#include "game/services/promo/promoClipPlayer.h"
#include "game/ui/buttonsController.h"

namespace replay {
namespace {

// placeIn's result is used as an index here, so the order must stay in step with it; it follows
// the tap codes of RoundInput. Without a playing clip its two places hold null but remain, which
// keeps later buttons at their index.
std::array<engine::Button*, kRoundButtons> roundButtons(const buttonsController& b) {
    const promoClip* clip = promoClipPlayer::instance ? promoClipPlayer::instance->playing() : nullptr;
    return {b.homeButtons.dropPancake_btn.get(),
            b.homeButtons.settings_btn.get(),
            b.topBarCs.close_btn.get(),
            b.gamePlayButtons.continueByCoin_btn.get(),
            b.gamePlayButtons.continueByAds_btn.get(),
            b.gamePlayButtons.goToGameover_btn.get(),
            clip ? clip->m_collectButton.get() : nullptr,
            clip ? clip->m_closeButton.get() : nullptr,
            b.popupPanel.callToAciton_btn.get(),
            b.popupPanel.goBack_btn.get(),
            b.settingsButtons.soundVFX_btn.get(),
            b.settingsButtons.soundBg_btn.get(),
            b.settingsButtons.aboutTheGame_btn.get(),
            b.settingsButtons.exitGame_btn.get(),
            b.closeButtons.noClose_btn.get()};
}

}  // namespace

engine::Button* buttonOf(const buttonsController& buttons, RoundInput input) {
    // Keys, focus and network changes have no button, so they must not reach placeIn's index.
    if (!isTap(input) && !isClick(input)) return nullptr;
    return roundButtons(buttons)[static_cast<std::size_t>(placeIn(input))];
}

std::optional<int> placeOf(const buttonsController& buttons, const engine::Button& button) {
    const auto table = roundButtons(buttons);
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == &button) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace replay
