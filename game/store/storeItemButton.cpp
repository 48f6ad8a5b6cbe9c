/*
 * Links a slide button's tap to the store controller, and reaches the template's parts by child
 * position to show an owned item.
 */
#include "game/store/storeItemButton.h"

#include "engine/core/node.h"
#include "game/store/gameStoreController.h"

void storeItemButton::onStart() {
    buttonComp = getComponent<engine::Button>();
    if (engine::Button* button = buttonComp.get()) clickListener_ = button->onClick.add(this, [this] { movingItems_next(); });
}

void storeItemButton::onDestroy() {
    if (engine::Button* button = buttonComp.get()) button->onClick.remove(clickListener_);
}

void storeItemButton::movingItems_next() {
    // btnIndex and _itemId are read at the tap, so changing them after onStart needs no new
    // listener.
    if (gameStoreController* store = gameStoreController::instance.get()) store->movingItemsBySlide(btnIndex, _itemId);
}

engine::SizeFitter* storeItemButton::priceFitter() const {
    engine::SceneNode& self = node();
    // The node's own count is checked first, since child(2) needs three children.
    if (self.childCount() < 3 || self.child(2).childCount() < 2) return nullptr;
    return self.child(2).child(1).getComponent<engine::SizeFitter>();
}

void storeItemButton::showOwned() {
    if (engine::SizeFitter* fitter = priceFitter()) fitter->setEnabled(true);
    if (engine::TextLabel* label = priceText.get()) label->setText(kOwnedText);
    if (engine::SceneNode* coin = coinIcon.get()) coin->setActive(false);
    // Fitted last, because the width depends on the text set above.
    if (engine::SizeFitter* fitter = priceFitter()) fitter->fit();
}

engine::UiImage* storeItemButton::highlightOf(engine::SceneNode& button) {
    if (button.childCount() < 4) return nullptr;
    return button.child(3).getComponentInChildren<engine::UiImage>();
}
