/*
 * Turns the open store's item list into slide buttons through a coroutine that startPopulation
 * launches. The store supplies the list and the ownership list, and gets back the button nodes,
 * the slide position of the item in use and a call to put that item on the stand. It has to set
 * both lists before the filling starts.
 */
#include "game/store/gameStorePopulator.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "game/flow/genericTools.h"
#include "game/progress/gameDataController.h"
#include "game/store/gameStoreController.h"
#include "game/store/stash.h"
#include "game/store/storeItemButton.h"
#include "game/ui/ExtensionMethods.h"

void gameStorePopulator::onCreate() {
    GSC = getComponent<gameStoreController>();
    if (productsSlide) productsSlide_RT = productsSlide->getComponent<engine::LayoutRect>();
}

// The screen state must already be one of the two stores here, since in another state
// _selectedItem keeps its last value.
engine::TaskHandle gameStorePopulator::startPopulation() {
    if (const gameDataController* data = gameDataController::instance.get()) {
        if (genericTools::stateCheck(states::wallStore_Scr)) _selectedItem = data->actualWallToShow;
        if (genericTools::stateCheck(states::foodStore_Scr)) _selectedItem = data->actualFoodToServe;
    }
    return startTask(populateStore());
}

engine::Task gameStorePopulator::populateStore() {
    gameStoreController* store = GSC.get();
    engine::SceneNode* slide = productsSlide.get();
    engine::LayoutRect* slideRect = productsSlide_RT.get();
    if (!store || !slide || !slideRect) co_return;
    for (std::size_t i = 0; i < slide->childCount(); ++i) engine().destroy(slide->child(i));

    // This reference is held across frames, so the store's list must not change until the filling
    // ends.
    const std::vector<ItemDetails>& items = store->_itemDetailsList;
    const float w = thumbnailWidth;
    const float s = spaceBetweenThumbnails;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const ItemDetails& item = items[index];
        const float i = static_cast<float>(index);
        // With the default sizes, three items give 30 + 3 * 350 = 1080; an empty list leaves the
        // width as it was.
        if (index == 0) slideRect->setWidth(s + static_cast<float>(items.size()) * (w + s));
        engine::SceneNode& button = ExtensionMethods::InstantiateGameObject(node(), store->storePrefabs.productButton, slide);
        if (auto* rect = button.getComponent<engine::LayoutRect>()) {
            rect->setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            rect->setPivot({0.0f, 0.0f});
            // Index 2 starts at 320 * 2 + 30 * 3 = 730 and ends at 1050, one gap short of 1080.
            rect->setAnchoredPosition({w * i + s * (i + 1.0f), 0.0f});
            rect->setSizeDelta({w, slideRect->height()});
        }
        if (auto* look = button.getComponent<storeItemButton>()) {
            if (engine::RawImage* thumb = look->thumbnail.get()) thumb->picture = item._avatar;
            if (store->actualStash && stash::owned(*store->actualStash, item._id)) {
                look->priceText->setText(storeItemButton::kOwnedText);
                if (look->coinIcon) look->coinIcon->setActive(false);
            } else {
                look->priceText->setText(std::to_string(item._price));
            }
            if (_selectedItem == item._id) {
                if (look->highlightImage) look->highlightImage->setEnabled(true);
                if (engine::UiImage* marker = look->usingItemIdentifierCircle.get()) {
                    marker->setEnabled(true);
                    marker->node().setActive(true);
                }
                // actualLooking holds a slide position, whereas the stand takes an item id.
                store->actualLooking = static_cast<std::int32_t>(index);
                store->instantiateItemInDolly(item._id);
            }
            look->btnIndex = static_cast<std::int32_t>(index);
            look->_itemId = item._id;
        }
        // Positions here match slide positions only if the store emptied this vector before the
        // filling.
        store->storeSlideButtons.emplace_back(&button);
        co_await engine::nextFrame();
    }
}
