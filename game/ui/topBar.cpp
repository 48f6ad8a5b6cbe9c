#include "game/ui/topBar.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/ui/ExtensionMethods.h"
#include "game/ui/genericCoroutines.h"
#include "game/ui/panels/panelsController.h"

void topBar::onCreate() {
    ExtensionMethods::makeSingleton(this, instance, node());
    if (topBar_go) topbar_rt = topBar_go->getComponent<engine::LayoutRect>();
}

void topBar::onStart() {
    if (topBar_go) topBar_go->setActive(false);
}

void topBar::topbarAppear(bool appear, const std::string& topBarTitle, int iconIndex) {
    engine::LayoutRect* rect = topbar_rt.get();
    if (!rect || !topBar_go) return;
    if (firstTimeOpen) {
        topbarHeight = rect->sizeDelta().y;
        firstTimeOpen = false;
    }
    if (appear && !topBarTitle.empty()) updateTopbarInformation(topBarTitle, iconIndex);
    // A slide that takes over from a running one goes on from where the bar is, not from an end.
    const bool takingOver = offsetSlide_.running() || sizeSlide_.running();
    stopTask(offsetSlide_);
    stopTask(sizeSlide_);
    topBar_go->setActive(true);
    topbarOpen = appear;

    const float hidden = topbarHeight;
    const float offsetFrom = takingOver ? rect->offsetMax().y : (appear ? hidden : 0.0f);
    const float sizeFrom = takingOver ? rect->sizeDelta().y : (appear ? 0.0f : hidden);
    offsetSlide_ = startTask(genericCoroutines::lerp<float>(genericCoroutines::between(offsetFrom, appear ? 0.0f : hidden), kOffsetDuration,
                                                            animCur_easeOut, [this](float y) {
                                                                if (engine::LayoutRect* r = topbar_rt.get())
                                                                    r->setOffsetMax({r->offsetMax().x, y});
                                                            }));
    sizeSlide_ = startTask(genericCoroutines::lerp<float>(
        genericCoroutines::between(sizeFrom, appear ? hidden : 0.0f), kSizeDuration, animCur_bounce,
        [this](float height) {
            if (engine::LayoutRect* r = topbar_rt.get()) r->setSizeDelta({r->sizeDelta().x, height});
        },
        [this, appear] {
            if (appear || !topBar_go) return;
            topBar_go->setActive(false);
        }));
}

void topBar::updateTopbarInformation(const std::string& title, int iconIndex) {
    if (topBarTitle_text) topBarTitle_text->setText(title);
    // The negative test comes before the cast, which would turn -1 into a huge index. A bad index
    // leaves the old icon in place, though the title has already changed.
    if (iconIndex < 0 || static_cast<std::size_t>(iconIndex) >= icons.size()) {
        engine::debugLog("<color=red>Top bar: no icon " + std::to_string(iconIndex) + "</color>");
        return;
    }
    if (topBarIcon_image) topBarIcon_image->sprite = icons[static_cast<std::size_t>(iconIndex)];
}

void topBar::closeSection() {
    gameController* game = gameController::instance.get();
    if (!game) return;
    if (genericTools::stateCheck(states::storeSelector_Scr) || genericTools::stateCheckByString("Store")) game->gameState(states::home_Scr);
    if (panelsController::_panelOpen())
        game->gameState(genericTools::stateCheck(states::settings_Scr) ? panelsController::_stateBeforeSetting() : game->oldState);
}
