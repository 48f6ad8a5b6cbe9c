// The game's rewarded videos: its own promo clips, one after another from the content's list,
// each built as an overlay over the whole game when asked for and gone when it reports. A
// clip whose content is missing, or a request while one plays, reports failed at once.
// What a finished clip earns is handed out by ads_controller::HandleShowResult, and paid when
// the player confirms its pop-up (popup_notificationManager::popupGives).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "game/services/promo/RewardedVideoService.h"
#include "game/services/promo/promoClip.h"

class promoClipPlayer : public engine::Component, public RewardedVideoService {
public:
    static inline engine::Handle<promoClipPlayer> instance;

    std::vector<engine::Template> m_clips;  // set by the content; each builds a promoClip root

    void show(const std::string& placementId, ShowOptions options) override;
    // The clip on screen, if any.
    promoClip* playing() const { return playing_.get(); }

protected:
    void onCreate() override;

private:
    std::size_t next_ = 0;
    engine::Handle<promoClip> playing_;
};
