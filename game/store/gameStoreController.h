// The two stores, food and wallpaper: a showroom beside the plate where the camera moves in, a
// slide of item buttons (gameStorePopulator), the browsed item on an animated stand, and an
// info panel whose action button chooses an owned item or buys one through the pop-up.
//
// Lifecycle of a store, by screen state:
//   storeSelector_Scr -> a store   the intro: camera in, the slide filled one button a frame
//                                  while the store content is invisible, then shown; the close
//                                  control and the slide take input only once it is open
//   a store -> home_Scr            closed in one frame; every task the store started stops
//   a store -> newItemPresentation the new-item screen after a purchase; back to the store,
//                                  or home with the new item chosen
//
// When it starts it brings the saved ownership lists up to the catalogues (stash.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/size_fitter.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "game/flow/states.h"
#include "game/store/ItemAspectUpdate.h"
#include "game/store/ItemDetailsList.h"

class PlayableItemsController;
class buttonBehaviour;
class gameStorePopulator;
class wallController;

class gameStoreController : public engine::Component {
public:
    static inline engine::Handle<gameStoreController> instance;

    // Camera triggers of the open store.
    struct mValues {
        std::string cameraDollyAnim_in;
        std::string cameraDollyAnim_out;
    };
    struct storeSceneObjs {
        engine::Handle<engine::SceneNode> storeObjectsDolly;    // the animated stand
        engine::Handle<engine::SceneNode> storeDollyParticles;  // confetti of a purchase
        engine::Handle<engine::SceneNode> storeUI;
        engine::Handle<engine::SceneNode> buyUI;  // the new-item screen
        engine::Handle<engine::SceneNode> vpprice_off;
        engine::Handle<engine::SceneNode> vpprice_offText;
    };
    struct storePrfs {
        engine::Template productButton;  // a slide button (gameStorePopulator)
    };
    struct ContSizeFitter {
        engine::Handle<engine::SizeFitter> mainPrice;
        engine::Handle<engine::SizeFitter> playerCoins;
    };
    struct textComp {
        engine::Handle<engine::TextLabel> foodDesc;
        engine::Handle<engine::TextLabel> foodType;
        engine::Handle<engine::TextLabel> foodActionBtn;
        engine::Handle<engine::TextLabel> buyFoodFood;
        engine::Handle<engine::TextLabel> buyFoodDescription;
        engine::Handle<engine::TextLabel> tipJarStore;
    };

    // Set by the scene.
    mValues mainValues;
    storeSceneObjs storeSceneObjects;
    storePrfs storePrefabs;
    ContSizeFitter contentSizeFitters;
    textComp textComponents;
    engine::Handle<engine::SceneNode> storeObjects;  // on the stand; the model's holder goes under it
    engine::Handle<engine::SceneNode> gameStoreContentUI;
    engine::Handle<wallController> wallController_;
    engine::Handle<engine::AnimationController> cameraDolly02;  // the camera's showroom move
    engine::Handle<engine::AnimationController> buyUIAnim;
    engine::Handle<engine::AnimationController> ItemInfoAndActionButton_anim;
    engine::Handle<engine::SceneNode> foodActionButton_coinThumbnail;
    engine::Handle<buttonBehaviour> foodActionBtnBehaviour;
    engine::Handle<engine::UiGroup> storeUIContent_CG;
    engine::Handle<engine::SceneNode> buyNewBackground;
    engine::Handle<engine::SceneNode> scrollContent;
    engine::Handle<engine::SceneNode> sliderViewport;
    engine::Handle<engine::Button> slideBack_btn;  // browse one item left, right
    engine::Handle<engine::Button> slideNext_btn;
    engine::Handle<engine::TextLabel> newItemPlayLabel;  // "Play it!" or "Put it up!"

    // Found or taken when created and started.
    engine::Handle<engine::SceneNode> actualLookingItem;  // the model's holder; none while closed
    engine::Handle<engine::AnimationController> lookinObjAnimator;
    engine::Handle<ItemAspectUpdate> _actualLookingAspectUpdate;
    states m_lastStoreOpen = states::loading_Scr;
    engine::Vec3 itemPositionInDolly{0.0f};
    engine::Handle<engine::AnimationController> storeObjectsDolly_anim;
    engine::Handle<engine::RawImage> buyNewBackground_image;
    std::shared_ptr<std::vector<std::int32_t>> foodOnStash;
    std::shared_ptr<std::vector<std::int32_t>> wallsOnStash;
    std::shared_ptr<std::vector<std::int32_t>> actualStash;  // of the open store
    std::vector<engine::Handle<engine::SceneNode>> storeSlideButtons;
    std::int32_t actualLooking = 0;  // slide position of the item shown
    engine::Handle<gameStorePopulator> gameStorePopulator_;
    engine::Handle<engine::LayoutRect> scrollContent_rt;
    engine::Handle<engine::LayoutRect> sliderViewport_rt;
    std::vector<ItemDetails> _itemDetailsList;  // of the open store
    engine::Template _storePrefab;              // the showroom model of the open store
    engine::Handle<PlayableItemsController> _playableItemsController;

    // Raised when a store has finished opening and takes input.
    static inline engine::Event<> storeOpened;

    // The slide's buttons: browse to the item at slide position _newItemIndex (id _newItemID).
    void movingItemsBySlide(int _newItemIndex, int _newItemID);
    // Browses one item to the left (-1) or right (+1), stopping at the ends.
    void browseBy(int step);
    // Shows item itemIndex (an id) on the stand.
    void instantiateItemInDolly(int itemIndex);
    void storeTopBarDetails();
    // Refreshes the info panel for the item looked at.
    void updateStoreItemDetailsUI();
    // The action button: chooses an owned item (and goes home), or asks to buy one.
    void SelectFoodToPlay();
    // Buys the item the buy pop-up named (the item looked at when it was raised): only in a
    // store, only an item not owned, only with the coins for it; anything else logs and
    // changes nothing.
    void buyItem();
    // The thumbnail of the item looked at; null when there is none.
    std::shared_ptr<engine::Sprite> getActualLookingSprite() const;
    // The new-item screen's "Play it!": chooses the new item first, then goes home, so the
    // round that home builds serves it.
    void playNewItem();

    // The store has finished opening and takes input (its close control included).
    bool isOpen() const { return open_; }
    // The item looked at, or null in an empty store.
    const ItemDetails* lookedAtItem() const;
    // The id in use in the open store: the chosen food or wallpaper.
    std::int32_t itemInUse() const;
    bool ownsLookedAtItem() const;

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void ScreenChange();
    engine::Task StoreIntro(states t_storeToOpen);
    void StoreAnimationOut();
    void storeParameters();
    void BackTtoTheStoreFromBuynew();
    void buyNewBackgroundAppear(bool open);
    void reconcileStashes();
    void listUploadsAhead();
    void showPriceOff(const ItemDetails& item);
    void stopStoreTasks();
    void setHighlight(int slideIndex, bool on);
    void setSlideInput(bool takesInput);
    void centreSlideOn(int slideIndex);

    engine::ListenerId screenChangeListener_ = 0;
    bool open_ = false;
    std::int32_t offeredItem_ = -1;  // slide position of the item the buy pop-up names
    engine::TaskHandle introTask_;
    engine::TaskHandle populateTask_;
    engine::TaskHandle browseTask_;
    engine::TaskHandle standExitTask_;
};
