// The screen between home and the two stores (storeSelector_Scr): one store at a time, its
// title, owned/total progress and a small 3D preview; back and next page with wrap-around
// and the main button opens the store shown. Also owns the store background, faded in and
// out under the selector and the stores.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "game/flow/states.h"

struct StoreSelectorItem {
    std::string storeTitle;
    std::string storeProgress;  // "owned/total"
    states storeState = states::foodStore_Scr;

    StoreSelectorItem(std::string newStoreTitle, int itemsProgress, int itemsAvailable, states newState)
        : storeTitle(std::move(newStoreTitle)),
          storeProgress(std::to_string(itemsProgress) + "/" + std::to_string(itemsAvailable)),
          storeState(newState) {}
};

class gameStoreSelector : public engine::Component {
public:
    static inline engine::Handle<gameStoreSelector> instance;

    std::int32_t actualLooking = 0;
    float backgroundOriginalAlpha = 1.0f;
    engine::Handle<engine::SceneNode> toInstantiate;  // the preview shown
    // Set by the scene.
    engine::AnimationCurve animCur_easeOut;
    engine::Handle<engine::TextLabel> storeTitle_text;
    engine::Handle<engine::TextLabel> storeProgress_text;
    engine::Handle<engine::SceneNode> storeBackground;
    engine::Handle<engine::UiImage> storeBackground_image;
    engine::Handle<engine::SceneNode> storeUI;
    engine::Handle<engine::SceneNode> gameStoreSelectorUI;
    engine::Handle<engine::SceneNode> gameStoreContentUI;
    engine::Handle<engine::SceneNode> storePreviewSceneParent;
    engine::Template storePreview_food;
    engine::Template storePreview_wallpapers;
    std::vector<StoreSelectorItem> storeSelectorItem;

    // Next (true) or previous (false) store, wrapping around.
    void itemSelector(bool nextItem);
    // Opens the store shown; only in storeSelector_Scr.
    void OpenStore();
    // Rebuilds both progress texts from the saved counts.
    void updateItemListInfo();
    // Fades the store background in or out; a new fade stops the one running.
    void backgrounAppear(bool appear);

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void ScreenChange();
    void openSelector(bool t_open);
    void updateUIitemInfo();
    void previewObjectAppear();
    void destroyPreview();

    engine::ListenerId screenChangeListener_ = 0;
    engine::TaskHandle fade_;
};
