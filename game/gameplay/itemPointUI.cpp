/*
 * Turns each gained point into a short animated label over the newest item. Two listeners, added
 * at creation, drive it: a gained point rewrites the text, picks the item to follow and starts a
 * scale tween and a fade, while a screen change may stop and hide them. The per-frame update only
 * moves the node, and the end of the fade lets go of the item.
 */
#include "game/gameplay/itemPointUI.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/render/scene/camera_component.h"
#include "game/flow/gameController.h"
#include "game/flow/genericTools.h"
#include "game/gameplay/Gameplay.h"
#include "game/ui/genericCoroutines.h"

void itemPointUI::onCreate() {
    screenChangeListener_ = gameController::screenChange.add(this, [this] { screenChange(); });
    pointGainedListener_ = Gameplay::pointGained.add(this, [this] { _pointGained(); });
}

// Both events are static and their listeners capture this component, so they must be removed
// before it goes.
void itemPointUI::onDestroy() {
    gameController::screenChange.remove(screenChangeListener_);
    Gameplay::pointGained.remove(pointGainedListener_);
}

void itemPointUI::onStart() { hidePopup(); }

void itemPointUI::onUpdate() {
    // On an early return the node keeps its last screen position while its tweens run on.
    if (Gameplay::_foodItemsInScene.empty() || !genericTools::stateCheck(states::gameplay_Scr) || !m_itemToFocus) return;
    const engine::CameraComponent* camera = engine::CameraComponent::main(engine());
    if (!camera) return;
    node().setPosition(camera->worldToScreenPoint(m_itemToFocus->position()));
}

void itemPointUI::screenChange() {
    if (!genericTools::stateCheck(states::continue_Scr) && !genericTools::stateCheck(states::gameOver_Scr)) return;
    // A pop-up still growing or fading would otherwise come back over the receipt.
    checkAndStopCoroutine();
    hidePopup();
}

void itemPointUI::hidePopup() {
    node().setLocalScale(engine::Vec3(0.0f));
    setTextAlpha(0.0f);
}

void itemPointUI::setTextAlpha(float alpha) {
    // Either handle may be empty. Only alpha is replaced, so each graphic keeps its own tint.
    engine::Graphic* const faded[] = {m_pointUItext.get(), m_pointBacking.get()};
    for (engine::Graphic* graphic : faded) {
        if (!graphic) continue;
        glm::vec4 colour = graphic->colour();
        colour.a = alpha;
        graphic->setColour(colour);
    }
}

void itemPointUI::_pointGained() {
    if (m_pointUItext) {
        // Written in place: a landing needs no heap memory for its pop-up's text.
        constexpr std::string_view kUnit = "<size=50>pts</size>";
        // The longest 32-bit number, -2147483648, takes 11 of the 16 places. No terminator is
        // written, as the view carries the length: 25 gives 2 + 19 = 21 characters.
        char text[16 + kUnit.size()];  // any 32-bit number and the unit
        char* end = std::to_chars(text, text + 16, Gameplay::_lastGamePointsGained()).ptr;
        end = std::copy(kUnit.begin(), kUnit.end(), end);
        m_pointUItext->setText(std::string_view(text, static_cast<std::size_t>(end - text)));
    }
    m_itemToFocus = Gameplay::_foodItemsInScene.empty() ? nullptr : Gameplay::_foodItemsInScene.back();
    // A fade left over from the previous point would clear the new item when it ended.
    checkAndStopCoroutine();
    engine::Handle<engine::SceneNode> popup = &node();
    m_animationRunning = startTask(genericCoroutines::lerp<engine::Vec3>([](float fraction) { return engine::Vec3(fraction); },
                                                                         m_entranceDuration, m_pointEntrance,
                                                                         [popup](engine::Vec3 scale) {
                                                                             if (popup) popup->setLocalScale(scale);
                                                                         }));
    // With curves from 0 to 1, the scale is full at 0.6 s and alpha reaches 0 at 0.9 s, so the
    // item is followed until the text is gone.
    m_animationRunning_02 =
        startTask(genericCoroutines::lerp<float>([](float fraction) { return 1.0f - fraction; }, m_entranceDuration * 1.5f, m_pointAlphaOut,
                                                 [this](float alpha) { setTextAlpha(alpha); }, [this] { m_itemToFocus = nullptr; }));
}

void itemPointUI::checkAndStopCoroutine() {
    stopTask(m_animationRunning);
    stopTask(m_animationRunning_02);
}
