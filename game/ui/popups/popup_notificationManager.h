// The one confirmation pop-up: a coin reward to claim or an item to buy (its popupGoal).
// Whoever needs it raises _ShowPopup(back button shown, goal, amount, title, product, call to
// action); while it is up only the pop-up takes input. Confirming pays or buys, then
// the window plays its "exit" animation, at whose end (popupIsGone) it hides.
//
// A pop-up raised while the previous one is still leaving cancels that exit, so it stays up;
// every show plays the window's entry from the start. The leaving window swallows taps until it
// is gone, so a quick second tap on it never reaches the game underneath.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "game/ui/popups/popupGoal.h"

class popup_notificationManager : public engine::Component {
public:
    static inline engine::Handle<popup_notificationManager> instance;
    static inline engine::Event<bool, std::int32_t, std::int32_t, std::string, std::string, std::string> _ShowPopup;

    struct spritesGeneral_class {
        std::shared_ptr<engine::Sprite> sprite_food;
        std::shared_ptr<engine::Sprite> sprite_coins;
    };
    struct popupText_class {
        engine::Handle<engine::TextLabel> title;
        engine::Handle<engine::TextLabel> details;
        engine::Handle<engine::TextLabel> callToAction;
    };

    engine::Handle<engine::SceneNode> popupPanel;
    engine::Handle<engine::SceneNode> goBackBtn;
    engine::Handle<engine::UiImage> popupMainImage;
    spritesGeneral_class spritesGeneral;
    std::int32_t finalGoal = popupGoal::kNone;  // what confirming does, a popupGoal
    std::int32_t coinRewardsAmount = 0;
    bool timeToGo = false;                                  // leaving: the window hides when the exit animation ends
    engine::Handle<engine::AnimationController> popupAnim;  // states "entry" and "exit", trigger "exit"
    popupText_class popupText;

    void ShowPopup(bool goBackBtnStatus, std::int32_t goal, std::int32_t amount, const std::string& textTitle,
                   const std::string& textProduct, const std::string& textCallToAction);
    void popupGives();
    void popupOut();
    void popupIsGone();

    // The pop-up's window is up (entering, shown or leaving).
    bool shown() const;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    engine::ListenerId showListener_ = 0;
};
