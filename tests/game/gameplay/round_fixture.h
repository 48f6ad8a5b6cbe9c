// A round without physics: the screen flow, the saved progress, the curves, the banner, and a
// Gameplay wired to widgets of its own with the real generator and items that have no body.
// The test sets the food being played, and delivers the contact with the plate and the entry
// into the off-limit volume that physics would, so the session's rules can be checked one by one.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "game/flow/gameController.h"
#include "game/flow/populatorManager.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/gameplay/playableItemBehaviour.h"
#include "game/progress/gameDataController.h"
#include "game/services/Analytics.h"
#include "game/services/ads_controller.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/deviceInternetController.h"
#include "game/ui/animationCurves.h"
#include "game/ui/quoteController.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scripted_videos.h"

// SetUp loads a scene made by build, and the helpers then drive it through the events and engine
// callbacks that the game's components listen to. Derived fixtures that override SetUp or TearDown
// must call these versions, as the pointers below are filled here and the listener is removed
// here.
class RoundFixture : public testing_support::EngineFixture {
protected:
    // The opacity build gives to the fill of the continue timer, named so that tests can compare
    // against it.
    static constexpr float kFillAlpha = 0.8f;

    // These pointers refer to parts of the loaded scene without owning them; they are null until
    // build has run.
    gameController* game = nullptr;
    gameDataController* data = nullptr;
    quoteController* banner = nullptr;
    PlayableItemsController* generator = nullptr;
    engine::SceneNode* camera = nullptr;
    engine::SceneNode* plate = nullptr;
    engine::SceneNode* offLimit = nullptr;
    engine::SceneNode* ui = nullptr;
    std::vector<std::string> pointsSeen;  // "points/tips" at every pointGained
    engine::ListenerId pointListener = 0;

    testing_support::ScriptedVideos videos;  // answers at once with videos.answer, if set

    void SetUp() override {
        // Set before the scene loads, because build adds ads_controller.
        engine.setService<RewardedVideoService>(&videos);
        // The round's statics outlive a scene, as in a whole run of the game.
        Gameplay::m_highScoreBool = false;
        // Cleared by hand so that a test does not start with the points of the one before it.
        Gameplay::m_gamePoints = 0;
        engine.registerScene("round", [this](engine::Scene& s) { build(s); });
        engine.loadScene("round");
        // The scene gets one frame before it is announced as completely loaded.
        stepFrames(1);
        populatorManager::gameCompletelyLoaded.raise();
        pointListener = Gameplay::pointGained.add(
            [this] { pointsSeen.push_back(std::to_string(Gameplay::m_gamePoints) + "/" + std::to_string(Gameplay::m_tipsEarned)); });
    }
    void TearDown() override {
        // The event is static and the listener captures this fixture, so leaving it would have
        // later points call into a destroyed object.
        Gameplay::pointGained.remove(pointListener);
        EngineFixture::TearDown();
        // The videos object is a member of this fixture, so the engine must not keep its address.
        engine.setService<RewardedVideoService>(nullptr);
    }

    void build(engine::Scene& s) {
        engine::SceneNode& services = s.createNode("services");
        data = &services.addComponent<gameDataController>();
        services.addComponent<deviceInternetController>();
        auto& curves = services.addComponent<animationCurves>();
        // The first curve leaves 0 with slope 2 and arrives at 1 with slope 0, fast and then
        // settling; the second has slope 0 at both ends.
        curves.easeOut = engine::AnimationCurve{{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
        curves.easeInOut = engine::AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
        banner = &services.addComponent<quoteController>();
        services.addComponent<appStoreGameCenter_controller>();
        services.addComponent<ads_controller>();
        game = &s.createNode("game").addComponent<gameController>();
        camera = &s.createNode("camera");
        // Starts at the rest height, which is also where the camera has to end after going home.
        camera->setLocalPosition({0.0f, Gameplay::m_cameraGoTo_startValue, -6.0f});

        ui = &s.createNode("ui");
        engine::SceneNode& round = s.createNode("round");
        Gameplay& g = round.addComponent<Gameplay>();
        generator = &round.addComponent<PlayableItemsController>();
        // The prefab needs both the tag and the behaviour: newestItem dereferences the component
        // it looks up on the current item.
        generator->_playableItemPrefab = engine::Template{"item", [](engine::SceneNode& n) {
                                                              n.setTag(playableItemBehaviour::kTag);
                                                              n.addComponent<playableItemBehaviour>();
                                                          }};
        plate = &s.createNode("plate");
        plate->setTag(playableItemBehaviour::kPlateTag);
        offLimit = &s.createNode("offLimit");
        offLimit->setTag(playableItemBehaviour::kOffLimitTag);
        g.cameraTransform = camera;
        g.m_gamePlayUISpaceOverlay = &ui->createChild("overlay");
        g.m_gamePlayUISpaceCamera = &ui->createChild("cameraUi");
        g.m_doubleTipBadge = &ui->createChild("badge");
        g.m_goDoubleCoinBtn = &ui->createChild("double");
        // The button component sits on the same node as the widget; build leaves
        // _goDoubleCoinBtn_ButtonComponent unset, though tests read it.
        g.m_goDoubleCoinBtn->addComponent<engine::Button>();
        g.m_conitnueByAdsBtn = &ui->createChild("ads");
        // The tag is how tests find the crown and notice that it has gone.
        g.m_crownPrefab = engine::Template{"crown", [](engine::SceneNode& n) { n.setTag("crown"); }};
        // Pointers to members let one loop give each text field a label of its own, so a write to
        // one never shows up in another. A new text field of Gameplay has to be added to this
        // list.
        for (auto member :
             {&Gameplay::m_continueNumberOfOrders, &Gameplay::m_ContinueNumberOfReceipt, &Gameplay::m_continueOrderDetails,
              &Gameplay::m_conitnueByCoin_Btn_text, &Gameplay::m_continueTipsEarned, &Gameplay::m_highScoreSM, &Gameplay::m_quoteEarnedTip,
              &Gameplay::m_quoteEarnedTipShadow, &Gameplay::m_gameOverScore, &Gameplay::m_itemsOverThePlate})
            g.*member = &ui->createChild("label").addComponent<engine::TextLabel>();
        engine::SceneNode& timer = ui->createChild("timer");
        g._continueTimerSlider = &timer.addComponent<engine::Slider>();
        g._continueTimerSliderImage = &timer.createChild("Fill").addComponent<engine::UiImage>();
        g._continueTimerSliderImage->setColour({0.2f, 0.4f, 0.6f, kFillAlpha});
        round_ = &g;
    }

    // The food the generator would have copied from the catalogue.
    void playFood(std::string name, Types type) {
        // Written straight into the generator's details, so call it before the round; name and
        // type together form the item name in analytics, such as "Blue_Pancake".
        generator->_playingItemsDetails._name = std::move(name);
        generator->_playingItemsDetails._type = type;
    }

    Gameplay& g() const { return *round_; }
    std::string text(const engine::Handle<engine::TextLabel>& label) const { return label ? label->text() : "<none>"; }
    states state() const { return game->currentState; }
    // Goes through the controller, so the work tied to a state change runs; assigning currentState
    // directly would skip it.
    void to(states s) { game->gameState(s); }

    void drop() { Gameplay::_dropItem.raise(); }
    // Requires a current item, since neither the pointer nor the component is checked.
    static playableItemBehaviour& newestItem() { return *Gameplay::m_actualPancake->getComponent<playableItemBehaviour>(); }
    // Drops the current item (the first drop starts the round) and lets it touch the plate.
    engine::SceneNode& land() {
        drop();
        playableItemBehaviour& item = newestItem();
        // The contact always names the plate, even for the tenth item, so scoring does not depend
        // on how a stack would really lie.
        engine::ComponentEvents::contactBegin(item, engine::Contact{plate, {}, {0.0f, 1.0f, 0.0f}});
        return item.node();
    }
    void land(int count) {
        for (int i = 0; i < count; ++i) land();
    }
    // The newest item, dropped or not, falls into the off-limit volume.
    void fallOut() { engine::ComponentEvents::triggerEnter(newestItem(), *offLimit); }
    // The drop comes first so that the item falls as one in play; fallOut alone also works on an
    // item not yet dropped.
    void lose() {
        drop();
        fallOut();
    }
    void pay() { Gameplay::_continuePlaying.raise(); }

    std::vector<nlohmann::json> analytics() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataFolder.path() / LocalAnalyticsFile::kFileName);
        // The file holds one JSON object a line. A missing file gives an empty list, while a
        // malformed line throws and fails the test.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

private:
    Gameplay* round_ = nullptr;
};
