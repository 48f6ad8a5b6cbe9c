/*
 * Puts the round's controller and its services into the scene and points their fields at nodes and
 * components that other builders have made. buildRound takes the shared round node from roundNode,
 * gives it a Gameplay if it has none, then has the references filled in by path. Each path is
 * looked up once, at build time, so a widget made later stays unseen, and a path that finds
 * nothing yields null instead of stopping the build.
 */
#include "content/scenes/round.h"

#include <string_view>

#include "content/scenes/item.h"
#include "content/scenes/node_names.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/particles/particle_effect.h"
#include "engine/render/particles/particle_presets.h"
#include "engine/ui/canvas.h"
#include "game/gameplay/Gameplay.h"
#include "game/gameplay/cameraController.h"
#include "game/services/ads_controller.h"
#include "game/services/appStoreGameCenter_controller.h"
#include "game/services/onlineScores/onlineScoresController.h"
#include "game/services/shareSocialNetworks.h"
#include "game/ui/quoteController.h"

namespace content {
namespace {

// Gives null both when the path names no node and when the node lacks the component, so callers
// can store the result unchecked but have to test it before use.
template <class T>
engine::Handle<T> componentAt(const engine::Scene& scene, std::string_view path) {
    engine::SceneNode* node = scene.find(path);
    return node ? node->getComponent<T>() : nullptr;
}

// Gold sparks in the upper part of the view, where the tip's "+N" shows; the count is the tip.
engine::Handle<engine::ParticleEffect> buildTipCoins(engine::Scene& scene) {
    engine::SceneNode* camera = scene.find(names::kMainCamera);
    // Without a main camera the sparks hang under the round node, which is made if needed, so the
    // caller gets a real effect either way. Under the camera, the local offset below moves with
    // the view.
    engine::SceneNode& node = camera ? camera->createChild(names::kTipCoinBurst) : roundNode(scene).createChild(names::kTipCoinBurst);
    node.setLocalPosition({0.0f, 0.8f, 3.0f});
    auto& effect = node.addComponent<engine::ParticleEffect>();
    effect.settings = engine::coinBurstParticles();
    return &effect;
}

void wireGameplay(engine::Scene& scene, Gameplay& round) {
    using namespace names;
    round.cameraTransform = scene.find(kCameraRig);
    round.m_gamePlayUISpaceOverlay = scene.find(kUiGameplayOverlay);
    round.m_gamePlayUISpaceCamera = scene.find(kUiSpaceCamera);
    round.m_doubleTipBadge = scene.find(kDoubleTipBadge);
    round.m_goDoubleCoinBtn = scene.find(kDoubleCoinsButton);
    round.m_conitnueByAdsBtn = scene.find(kContinueByAdsButton);
    round.m_crownPrefab = crownTemplate();

    // Each row pairs a TextLabel member of Gameplay with the path of its node, so one loop fills
    // them all. A further label needs only a row here, provided its member is a Handle of the same
    // type.
    const struct {
        engine::Handle<engine::TextLabel> Gameplay::*label;
        const char* path;
    } labels[] = {
        {&Gameplay::m_continueNumberOfOrders, kContinueOrders},
        {&Gameplay::m_ContinueNumberOfReceipt, kContinueReceipt},
        {&Gameplay::m_continueOrderDetails, kContinueOrderDetails},
        {&Gameplay::m_conitnueByCoin_Btn_text, kPayCaption},
        {&Gameplay::m_continueTipsEarned, kTipsEarnedLabel},
        {&Gameplay::m_highScoreSM, kHighScoreLabel},
        {&Gameplay::m_quoteEarnedTip, kTipQuoteText},
        {&Gameplay::m_quoteEarnedTipShadow, kTipQuoteShadow},
        {&Gameplay::m_gameOverScore, kContinueScore},
        {&Gameplay::m_itemsOverThePlate, kPointsLabel},
    };
    for (const auto& l : labels) round.*l.label = componentAt<engine::TextLabel>(scene, l.path);

    round.m_quoteEarnedTipAnimator = componentAt<engine::AnimationController>(scene, kTipQuote);
    round.m_tipsEarned_partSys = buildTipCoins(scene);
    round._highScoreCSF = componentAt<engine::SizeFitter>(scene, kHighScoreFitter);
    // The same path as the points label in the table: text and fitter must sit on one node. The
    // best score differs, with its fitter on a path of its own.
    round._itemsOverThePlateCSF = componentAt<engine::SizeFitter>(scene, kPointsLabel);
    round._continueTimerSlider = componentAt<engine::Slider>(scene, kContinueTimer);
    // The fill image is searched for below the slider's own node, so without a slider the image
    // field is left untouched.
    if (round._continueTimerSlider)
        if (engine::SceneNode* fill = round._continueTimerSlider->node().findInDescendants(kCountdownFill))
            round._continueTimerSliderImage = fill->getComponent<engine::UiImage>();
}

// The services and the banner's controller live on a node of their own, which their
// single-instance rule keeps across scene loads; the widgets they drive are the screens'.
void buildRoundServices(engine::Scene& scene) {
    engine::SceneNode& services = scene.createNode(names::kRoundServices);
    services.addComponent<ads_controller>();
    services.addComponent<appStoreGameCenter_controller>();
    services.addComponent<onlineScoresController>();
    services.addComponent<shareSocialNetworks>();
    auto& banner = services.addComponent<quoteController>();
    // The controller sits apart from the banner it drives, so it is handed these references; the
    // overlay must be built by now for them to be found.
    banner.BGinfo_anim = componentAt<engine::AnimationController>(scene, names::kBannerWidget);
    banner.BGinfo_firstLine_text = componentAt<engine::TextLabel>(scene, names::kBannerFirstLine);
    banner.BGinfo_secondLine_text = componentAt<engine::TextLabel>(scene, names::kBannerSecondLine);

    auto& bounce = scene.createNode(names::kCameraBounce).addComponent<cameraController>();
    bounce._cameraDollyTrans = scene.find(names::kCameraDolly);
    bounce._UISpaceCamera = componentAt<engine::Canvas>(scene, names::kUiSpaceCamera);
}

}  // namespace

// Finds or creates, so the parts sharing this node can be built in either order: the first call
// makes it, later ones get the same node by name.
engine::SceneNode& roundNode(engine::Scene& scene) {
    if (engine::SceneNode* node = scene.find(names::kRound)) return *node;
    return scene.createNode(names::kRound);
}

void buildRound(engine::Scene& scene) {
    engine::SceneNode& node = roundNode(scene);
    // A Gameplay already on the node is reused and rewired, not joined by a second one.
    Gameplay* round = node.getComponent<Gameplay>();
    if (!round) round = &node.addComponent<Gameplay>();
    wireGameplay(scene, *round);
    buildRoundServices(scene);
}

}  // namespace content
