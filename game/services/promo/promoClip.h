// One promo clip as it plays: the root of its overlay, built by the content from the game's
// own models, UI kit and sounds. It runs `m_duration` seconds of its pose, holds while the
// window lacks focus or the leave question shows, then shows the end card with what was
// earned. It reports exactly once: finished from the end card, skipped when the player
// leaves early (after "Leave the video? You won't get your reward."), failed when the overlay
// is torn down first. The music is ducked while it lives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/services/promo/RewardedVideoService.h"

class promoClip : public engine::Component {
public:
    static constexpr const char* kLeaveQuestion = "Leave the video? You won't get your reward.";

    // --- set by the content --------------------------------------------------------------------
    float m_duration = 15.0f;
    // Poses the clip's nodes for a time from 0 to m_duration.
    std::function<void(float seconds)> m_pose;
    struct Cue {
        float at = 0.0f;
        std::function<void()> play;  // a sound of the game
    };
    std::vector<Cue> m_cues;  // in time order
    engine::Handle<engine::Slider> m_progress;
    engine::Handle<engine::Button> m_closeButton;
    engine::Handle<engine::SceneNode> m_leaveDialog;
    engine::Handle<engine::Button> m_leaveButton;
    engine::Handle<engine::Button> m_stayButton;
    engine::Handle<engine::SceneNode> m_endCard;
    engine::Handle<engine::TextLabel> m_endCardReward;
    engine::Handle<engine::Button> m_collectButton;
    // False when the content it needs was missing: the clip cannot be shown.
    bool m_ready = false;

    // Starts playing; done is called exactly once.
    void begin(const std::string& rewardText, std::function<void(ShowResult)> done);
    float elapsed() const { return elapsed_; }
    bool ended() const { return ended_; }
    bool holding() const;

protected:
    void onUpdate() override;
    void onDestroy() override;

private:
    void pressClose();
    void showLeaveDialog(bool shown);
    void end();
    void report(ShowResult result);

    std::function<void(ShowResult)> done_;
    float elapsed_ = 0.0f;
    std::size_t nextCue_ = 0;
    bool ended_ = false;
};
