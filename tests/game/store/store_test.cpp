// The store through the real game scene: ownership brought up to the catalogues, buying and
// choosing by pressing the store's own buttons, the selector's paging, the slide's geometry,
// and closing at any moment of the intro.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/gameplay/Gameplay.h"
#include "game/gameplay/PlayableItemsController.h"
#include "game/store/stash.h"
#include "game/store/storeItemButton.h"
#include "game/store/storeObjects.h"
#include "tests/game/store/store_fixture.h"

namespace {

using namespace content::names;
using List = std::vector<std::int32_t>;

// The size of the food catalogue. Some tests also write it out, as "2/17", 17u and last index 16,
// so a catalogue of another size means changing those as well.
constexpr std::int32_t kFoods = 17;
constexpr std::int32_t kWalls = 10;

// Builds a save from a game already played. An absent list is stored as a null pointer, which is a
// different case from an empty list. The counts are set apart from the lists, so a save can
// contradict itself, for example one entry with a count of 99.
GameData savedWith(std::optional<List> foods, std::int32_t foodCount, std::optional<List> walls, std::int32_t wallCount,
                   std::int32_t wallet = 0) {
    GameData d;
    d.setIsGameStartedFirstTime(false);
    d.setFoodProgress(1);
    d.setWallProgress(1);
    d.setPlayerWallet(wallet);
    d.setFoodOnStash(foods ? std::make_shared<List>(*foods) : nullptr);
    d.setFoodInGame(foodCount);
    d.setWallsOnStash(walls ? std::make_shared<List>(*walls) : nullptr);
    d.setWallsInGame(wallCount);
    return d;
}

// Fills up with zeros, meaning not owned, and never cuts: {1, 0, 1} padded to 17 gains fourteen
// zeros, while a list of 20 stays at 20. Without the max, resize would drop the entries past the
// size.
List padded(List head, std::size_t size) {
    head.resize(std::max(head.size(), size), 0);
    return head;
}

// --- the ownership lists ------------------------------------------------------------------------

struct StashCase {
    // Becomes the suffix of the test's name through the generator below, so it must be unique and
    // made of letters, digits or underscores.
    const char* name;
    std::optional<List> foods;
    // The count as saved, which may disagree with the length of the list.
    std::int32_t foodCount;
    std::optional<List> walls;
    std::int32_t wallCount;
    // The complete list expected on disk after booting, trailing zeros included.
    List foodsAfter;
    List wallsAfter;
};

class StashReconciled : public StoreFixture, public testing::WithParamInterface<StashCase> {};

TEST_P(StashReconciled, ListsCoverTheCataloguesAndGiveNothingAway) {
    const StashCase& c = GetParam();
    boot(savedWith(c.foods, c.foodCount, c.walls, c.wallCount));
    // Read from the file and not from memory, so the corrected lists must have been written by the
    // time home is reached.
    const GameData saved = onDisk();
    ASSERT_TRUE(saved.getFoodOnStash() && saved.getWallsOnStash());
    EXPECT_EQ(*saved.getFoodOnStash(), c.foodsAfter);
    EXPECT_EQ(*saved.getWallsOnStash(), c.wallsAfter);
    // The counts are what the lists cover: a catalogue that shrank below them leaves them be.
    EXPECT_EQ(saved.getFoodInGame(), static_cast<std::int32_t>(c.foodsAfter.size()));
    EXPECT_EQ(saved.getwallsInGame(), static_cast<std::int32_t>(c.wallsAfter.size()));
    openFoodStore();
    // The total follows the list, so the long save reads "1/20". The first number follows the
    // saved progress, which savedWith sets to 1, and not the owned entries: the short save owns
    // three foods and still reads "1/17".
    EXPECT_EQ(selector().storeSelectorItem[0].storeProgress, "1/" + std::to_string(c.foodsAfter.size()));
    stepSeconds(1.0f);
    // The cards follow the catalogue and not the list, so the save with 20 entries still gets 17
    // cards.
    EXPECT_EQ(store().storeSlideButtons.size(), static_cast<std::size_t>(kFoods)) << "a card for each item of the catalogue";
    EXPECT_TRUE(tapCard(1)) << "and the cards take taps";
}

// Empty and missing lists both end with the first item owned and the rest zero. Short lists gain
// zeros and long ones keep their length. In the cases with a wrong count the list's real length
// decides: 2147483647 is the largest 32-bit value, so arithmetic on that count could overflow, yet
// {1, 1} must simply grow to ten entries.
INSTANTIATE_TEST_SUITE_P(
    Saves, StashReconciled,
    testing::Values(StashCase{"Empty", List{}, 0, List{}, 0, padded({1}, kFoods), padded({1}, kWalls)},
                    StashCase{"Short", List{1, 1, 0, 1}, 4, List{1, 0}, 2, padded({1, 1, 0, 1}, kFoods), padded({1, 0}, kWalls)},
                    StashCase{"Long", padded({1, 0, 1}, 20), 20, padded({1}, 12), 12, padded({1, 0, 1}, 20), padded({1}, 12)},
                    // A count that says nothing is covered yet must not append an owned entry.
                    StashCase{"WrongCount", List{1, 0, 1}, 0, List{-7, 0, 7, 1}, 4, padded({1, 0, 1}, kFoods),
                              padded({-7, 0, 7, 1}, kWalls)},
                    StashCase{"CountBeyondTheList", List{1}, 99, List{1, 1}, 2147483647, padded({1}, kFoods), padded({1, 1}, kWalls)},
                    StashCase{"MissingLists", std::nullopt, 0, std::nullopt, 5, padded({1}, kFoods), padded({1}, kWalls)}),
    [](const testing::TestParamInfo<StashCase>& param) { return param.param.name; });

TEST(StashRule, AnyValueButZeroIsOwnedAndAnIdPastTheEndIsNot) {
    const List list{1, 0, -7, 7};
    EXPECT_TRUE(stash::owned(list, 0));
    EXPECT_FALSE(stash::owned(list, 1));
    EXPECT_TRUE(stash::owned(list, 2));
    EXPECT_TRUE(stash::owned(list, 3));
    // The list has four entries, so 4 is the first id past the end. It and the negative id must be
    // answered without reading the list.
    EXPECT_FALSE(stash::owned(list, 4));
    EXPECT_FALSE(stash::owned(list, -1));
}

// --- buying and choosing ------------------------------------------------------------------------

class Store : public StoreFixture {};

TEST_F(Store, AnAffordableItemIsBoughtOnceAndSavedWithItsList) {
    // A record without a food list: the list the game makes is not the record's.
    boot(savedWith(std::nullopt, 0, List{}, 0, 100));
    openFoodStore();
    ASSERT_TRUE(tapCard(1));
    // A reference, read again after the purchase, so the store's item must stay in place while the
    // new-item screen is up.
    const ItemDetails& item = *store().lookedAtItem();
    EXPECT_EQ(label(kStoreActionLabel), std::to_string(item._price));
    ASSERT_TRUE(click(kStoreAction));
    ASSERT_TRUE(popup().shown());
    EXPECT_EQ(popup().finalGoal, 2);
    // Checked first because the sentence below spells out this item's name and price.
    ASSERT_EQ(item._name, "Butter Pancake");
    EXPECT_EQ(popup().popupText.details->text(), "Get Butter Pancake for $30 coins") << "the kind is not said twice";
    ASSERT_TRUE(click(kPopupConfirm));
    // The result is ignored on purpose: whether the leaving button still takes the tap does not
    // matter, as long as the wallet is charged once.
    click(kPopupConfirm);  // a second tap on "Purchase!" as the pop-up leaves
    store().buyItem();     // and a purchase asked for again once bought
    stepFrames(1);
    EXPECT_EQ(state(), states::newItemPresentation);
    // At a price of 30 this leaves 70, where a second charge would leave 40.
    EXPECT_EQ(data().wallet, 100 - item._price);
    const GameData saved = onDisk();
    EXPECT_EQ(saved.getPlayerWallet(), 100 - item._price);
    ASSERT_TRUE(saved.getFoodOnStash());
    EXPECT_EQ((*saved.getFoodOnStash())[1], 1);
    EXPECT_EQ(label(kNewItemName), item._name);
    // The purchase moves the progress from 1 to 2.
    EXPECT_EQ(selector().storeSelectorItem[0].storeProgress, "2/17");
}

TEST_F(Store, NothingIsBoughtOnCreditTwiceOrOutsideAStore) {
    // Items 0 and 1 are owned and the wallet holds 40, which sets up one refusal for ownership and
    // another for lack of coins.
    boot(savedWith(List{1, 1}, 2, List{}, 0, 40));
    openFoodStore();
    ASSERT_TRUE(tapCard(1));
    // The item must be affordable, so that being owned is the one reason left to refuse it.
    ASSERT_LE(store().lookedAtItem()->_price, 40);
    EXPECT_EQ(label(kStoreActionLabel), "SELECT") << "owned: no price";
    // Called directly, without the button, so buyItem itself has to refuse. The calls further down
    // do the same for an item that costs too much and for the home screen.
    store().buyItem();
    EXPECT_EQ(data().wallet, 40) << "an owned item is not bought again";
    ASSERT_TRUE(tapCard(2));
    // Here the item is not owned and its price is above the wallet, so the refusal can only come
    // from the coins.
    ASSERT_GT(store().lookedAtItem()->_price, 40);
    EXPECT_FALSE(click(kStoreAction)) << "an unaffordable item is dimmed and takes no tap";
    store().buyItem();
    EXPECT_FALSE(popup().shown());
    EXPECT_EQ(data().wallet, 40);
    go(states::home_Scr);
    store().buyItem();
    EXPECT_EQ(data().wallet, 40) << "nor outside a store";
    EXPECT_EQ(onDisk().getPlayerWallet(), 40);
}

// The action takes a tap with the coins for the item, exactly the price included.
TEST_F(Store, AWalletOfExactlyThePriceBuysAndOneCoinShortIsDimmed) {
    boot(savedWith(List{}, 0, List{}, 0));
    // One coin short comes first, because the pass with the exact price leaves the item owned and
    // it would no longer be for sale.
    for (const int short_ : {1, 0}) {
        SCOPED_TRACE(short_);
        openFoodStore();
        const std::int32_t price = store()._itemDetailsList[1]._price;
        // The price is known once the store has filled its list, so the wallet is set after
        // opening and before the card is chosen. With a price of 30 the passes run with 29 and 30
        // coins.
        data().wallet = price - short_;
        ASSERT_TRUE(tapCard(1));
        EXPECT_EQ(click(kStoreAction), short_ == 0);
        EXPECT_EQ(popup().shown(), short_ == 0);
        if (short_ == 0) {
            ASSERT_TRUE(click(kPopupConfirm));
            stepSeconds(0.5f);
            EXPECT_EQ(state(), states::newItemPresentation);
            EXPECT_EQ(data().wallet, 0);
        }
        go(states::home_Scr);
        stepSeconds(1.0f);
    }
}

// The buy pop-up names one item and its price: the arrow keys browse nothing under it, and the
// purchase is that item whatever moved the view meanwhile.
TEST_F(Store, UnderTheBuyPopUpKeysMoveNothingAndItsItemIsTheOneBought) {
    boot(savedWith(List{}, 0, List{}, 0, 500));
    openFoodStore();
    ASSERT_TRUE(tapCard(1));
    // A copy, so that the item as it was offered can be compared after the view has moved.
    const ItemDetails offered = *store().lookedAtItem();
    // With equal prices the wallet check below could not tell which of the two items was paid for.
    ASSERT_NE(store()._itemDetailsList[2]._price, offered._price);
    ASSERT_TRUE(click(kStoreAction));
    ASSERT_TRUE(popup().shown());
    press(engine::Key::Right);
    press(engine::Key::Right);
    stepSeconds(1.0f);
    EXPECT_EQ(store().actualLooking, 1) << "the keys browse nothing under the pop-up";
    // Goes past the key handling, so it tests that the purchase is tied to the item the pop-up
    // named and not to the one in view.
    store().browseBy(1);  // should the view move under it all the same
    stepSeconds(1.0f);
    ASSERT_TRUE(click(kPopupConfirm));
    stepSeconds(0.5f);
    ASSERT_EQ(state(), states::newItemPresentation);
    EXPECT_EQ(label(kNewItemName), offered._name);
    EXPECT_EQ(data().wallet, 500 - offered._price) << "at the price the pop-up named";
    const GameData saved = onDisk();
    ASSERT_TRUE(saved.getFoodOnStash());
    EXPECT_EQ((*saved.getFoodOnStash())[static_cast<std::size_t>(offered._id)], 1);
    EXPECT_EQ((*saved.getFoodOnStash())[2], 0);
    ASSERT_TRUE(click(kNewItemBack));
    stepSeconds(1.0f);
    press(engine::Key::Right);
    stepSeconds(1.0f);
    // One step right ends on 2, so the store must have come back on the bought item at 1, whatever
    // the browse under the pop-up did.
    EXPECT_EQ(store().actualLooking, 2) << "back in the store, the keys browse again";
}

// The pop-up's back button leaves the store as it was: its slide, its action and its close.
TEST_F(Store, ACancelledPurchaseLeavesTheStoreTakingTaps) {
    boot(savedWith(List{}, 0, List{}, 0, 500));
    openFoodStore();
    ASSERT_TRUE(tapCard(1));
    ASSERT_TRUE(click(kStoreAction));
    ASSERT_TRUE(popup().shown());
    stepSeconds(0.5f);
    ASSERT_TRUE(click(kPopupGoBack));
    stepSeconds(0.5f);
    EXPECT_FALSE(popup().shown());
    EXPECT_EQ(data().wallet, 500) << "nothing paid";
    // A tap that still landed on the pop-up, or a slide left blocked, would fail here.
    EXPECT_TRUE(tapCard(2)) << "the slide takes taps";
    EXPECT_EQ(store().actualLooking, 2);
    EXPECT_TRUE(click(kTopBarClose)) << "the top bar takes taps";
    EXPECT_EQ(state(), states::home_Scr);
}

TEST_F(Store, ChoosingAnOwnedFoodServesItInTheNextRound) {
    boot(savedWith(List{1, 0, 1}, 3, List{}, 0));
    openFoodStore();
    ASSERT_TRUE(tapCard(2));
    ASSERT_TRUE(click(kStoreAction));
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_EQ(data().actualFoodToServe, 2);
    // The choice has to be in the save file already, without waiting for a round to be played.
    EXPECT_EQ(onDisk().getPlayerActualFoodToServe(), 2);
    EXPECT_EQ(Gameplay::_playableItemsController()->_playingItemsDetails._id, 2) << "the home item is the new food";
}

TEST_F(Store, PlayItServesTheNewFoodAtOnce) {
    boot(savedWith(List{}, 0, List{}, 0, 500));
    openFoodStore();
    ASSERT_TRUE(tapCard(2));
    ASSERT_TRUE(buyLookedAtItem());
    // Leaves the new-item screen straight for home with the food chosen, with no second visit to
    // the store to select it.
    ASSERT_TRUE(click(kNewItemPlay));
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_EQ(data().actualFoodToServe, 2);
    EXPECT_EQ(Gameplay::_playableItemsController()->_playingItemsDetails._id, 2);
}

TEST_F(Store, AWallpaperBoughtIsPutUpOnlyByPutItUp) {
    boot(savedWith(List{}, 0, List{}, 0, 500));
    openWallStore();
    ASSERT_TRUE(tapCard(1));
    ASSERT_TRUE(buyLookedAtItem());
    EXPECT_EQ(label(kNewItemPlayLabel), "Put it up!");
    ASSERT_TRUE(click(kNewItemBack));
    EXPECT_EQ(state(), states::wallStore_Scr);
    // Buying and going back must leave the wall on show as it was. It changes below, when the
    // store's own action is pressed on the owned item.
    EXPECT_EQ(data().actualWallToShow, 0);
    EXPECT_EQ(label(kStoreActionLabel), "SELECT");
    EXPECT_EQ(store().storeSlideButtons[1]->getComponent<storeItemButton>()->priceText->text(), storeItemButton::kOwnedText)
        << "its card says it is the player's";
    // The store has just come back, and a screen takes no tap in its first moments.
    stepSeconds(1.0f);
    ASSERT_TRUE(click(kStoreAction));
    EXPECT_EQ(state(), states::home_Scr);
    EXPECT_EQ(data().actualWallToShow, 1);
}

TEST_F(Store, AnItemInUseThatIsNotOwnedIsOfferedAndAnUnknownOneShowsTheFirst) {
    // The save serves food 1 while its list says that food 1 is not owned. The store must open on
    // it and show a price, not "SELECT".
    GameData save = savedWith(List{1, 0}, 2, List{}, 0, 500);
    save.setPlayerActualFoodToServe(1);
    boot(save);
    openFoodStore();
    EXPECT_EQ(store().actualLooking, 1);
    EXPECT_EQ(label(kStoreActionLabel), std::to_string(store().lookedAtItem()->_price));
    go(states::home_Scr);
    // No item has this id, as the catalogue ends at 16, so the store must fall back to the first
    // one.
    data().actualFoodToServe = 99;
    openFoodStore();
    EXPECT_EQ(store().actualLooking, 0);
    EXPECT_TRUE(store().actualLookingItem) << "the first item stands on the stand";
}

// The item's type and name lie on a cream card of their own, not over the wall: a dark
// wallpaper previewed leaves them as designed.
TEST_F(Store, ADarkWallpaperPreviewedLeavesTheItemsCardAsDesigned) {
    boot();
    openWallStore();
    // The colours are copied before any browsing, as the reference for the comparison at the end.
    const glm::vec4 name = component<engine::TextLabel>(kStoreItemName).colour();
    const glm::vec4 type = component<engine::TextLabel>(kStoreItemType).colour();
    int dark = -1;
    for (const ItemDetails& item : store()._itemDetailsList)
        if (item._uiContrast && dark < 0) dark = item._id;
    // Fails if no item is dark, where the value stays -1, and also if the dark one is item 0,
    // which would be in view already and make the browsing pointless.
    ASSERT_GT(dark, 0);
    // Uses the id as a number of steps, which holds because the store opens on item 0 and ids
    // match positions in the list.
    for (int i = 0; i < dark; ++i) store().browseBy(1);
    stepFrames(1);
    EXPECT_EQ(component<engine::TextLabel>(kStoreItemName).colour(), name);
    EXPECT_EQ(component<engine::TextLabel>(kStoreItemType).colour(), type);
}

// --- the selector and the slide -----------------------------------------------------------------

TEST_F(Store, SelectorPagesWithWrapAroundAndRemembersThePage) {
    boot();
    openSelector();
    EXPECT_EQ(label(kSelectorTitle), "Food");
    // Back from the first page wraps to the last. With two pages, the next step forward wraps
    // round to the first again.
    ASSERT_TRUE(click(kSelectorBack));
    EXPECT_EQ(selector().storeTitle_text->text(), "Wallpaper");
    ASSERT_TRUE(click(kSelectorNext));
    EXPECT_EQ(selector().storeTitle_text->text(), "Food");
    ASSERT_TRUE(click(kSelectorNext));
    EXPECT_EQ(selector().storeProgress_text->text(), "1/10");
    go(states::home_Scr);
    openSelector();
    // Going home in between must not reset the page.
    EXPECT_EQ(selector().storeTitle_text->text(), "Wallpaper");
    EXPECT_TRUE(selector().toInstantiate) << "with its preview";
}

TEST_F(Store, SlideCardsSitSideBySideAndTheChosenOneIsCentred) {
    GameData save = savedWith(List{1, 0, 0, 0, 1}, 5, List{}, 0);
    // Item 4 is owned and in use, so the store has to open on a card away from the left edge.
    save.setPlayerActualFoodToServe(4);
    boot(save);
    openFoodStore();
    auto& items = component<engine::LayoutRect>(kSlideItems);
    const auto& buttons = store().storeSlideButtons;
    ASSERT_EQ(buttons.size(), 17u);
    // Each card is 320 wide with a gap of 30 after it, and one more gap leads the row: 30 + 17 ×
    // 350 = 5980.
    EXPECT_FLOAT_EQ(items.width(), 30.0f + 17.0f * 350.0f);
    // The first, second and last cards start at 30, 380 and 5630. The last then ends at 5950, one
    // gap before the end of the row.
    for (std::size_t i : {0u, 1u, 16u}) {
        auto* rect = buttons[i]->getComponent<engine::LayoutRect>();
        EXPECT_FLOAT_EQ(rect->offsetMin().x, 30.0f + 350.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(rect->width(), 320.0f);
    }
    const float viewport = component<engine::LayoutRect>(kSlideViewport).width();
    const auto centred = [&](std::size_t index) {
        const auto* card = buttons[index]->getComponent<engine::LayoutRect>();
        // Row offset, plus the card's left edge, plus half its width gives the card's centre in
        // the viewport. Card 4 starts at 1430 and has its centre at 1590, so the row must sit at
        // half the viewport less 1590.
        return std::abs(items.offsetMin().x + card->offsetMin().x + 160.0f - viewport * 0.5f) < 0.5f;
    };
    EXPECT_TRUE(centred(4)) << "the store opens on the chosen food's card";
    EXPECT_EQ(store().actualLooking, 4);
    // Browsing to the middle centres its card in the viewport.
    for (int i = 0; i < 4; ++i) store().browseBy(1);
    stepSeconds(0.5f);
    // Four steps from card 4 lead to card 8, and the highlight has to move with them.
    EXPECT_TRUE(centred(8));
    EXPECT_EQ(storeItemButton::highlightOf(*buttons[8])->enabled(), true);
    EXPECT_EQ(storeItemButton::highlightOf(*buttons[4])->enabled(), false);
    // Browsing on past the end stops at the last item, which can be looked at.
    for (int i = 0; i < 20; ++i) store().browseBy(1);
    stepSeconds(0.5f);
    // Twenty steps from 8 would reach 28, so the position has to stop at 16.
    EXPECT_EQ(store().actualLooking, 16);
    EXPECT_EQ(label(kStoreItemName), store()._itemDetailsList[16]._name);
    EXPECT_EQ(storeItemButton::highlightOf(*buttons[16])->enabled(), true);
}

// --- closing and the store's tasks --------------------------------------------------------------

TEST_F(Store, ClosingAtAnyFrameOfTheIntroLeavesNothingBehind) {
    boot();
    // Closes after 0, 3, 6 and so on up to 39 ticks, fourteen moments in all. Each pass starts
    // from home again, so leftovers of one pass would also disturb the next.
    for (int ticks = 0; ticks < 40; ticks += 3) {
        openSelector();
        ASSERT_TRUE(click(kSelectorOpen));
        EXPECT_FALSE(click(kSlideViewport)) << "the slide takes no tap while it fills";
        stepTicks(ticks);
        // Both are read before the click, because a click that closes the store would change them.
        const bool open = store().isOpen(), held = ui.input().holdingPresses();
        // The top bar's close is inert until the store has opened; then it closes the store.
        EXPECT_EQ(click(kTopBarClose) && state() == states::home_Scr, open && !held) << ticks << " " << open << held;
        // Where the close button took no tap the game is sent home directly, so leaving in the
        // middle of the intro is covered as well.
        if (state() != states::home_Scr) go(states::home_Scr);
        stepFrames(2);
        EXPECT_FALSE(shown(kStoreScreens)) << ticks;
        EXPECT_FALSE(store().actualLookingItem) << ticks;
        EXPECT_FALSE(shown(kStand)) << ticks;
        EXPECT_EQ(at(kStandTop).childCount(), 0u) << ticks;
        EXPECT_FALSE(store().isOpen());
    }
}

TEST_F(Store, ABrowseLeftRunningNeverReachesTheOtherStore) {
    boot(savedWith(List{}, 0, List{}, 0));
    stepSeconds(2.0f);  // the start-up's own tasks end
    // The baseline is taken once the start-up tasks are over. If they were still counted, a store
    // task left behind could hide in the number.
    const std::size_t tasksAtHome = engine.tasks().runningCount();
    openFoodStore();
    store().movingItemsBySlide(5, 5);  // the stand is on its way out when the store closes
    // One frame lets the browse get under way without finishing.
    stepFrames(1);
    go(states::home_Scr);
    // The fade is a task too, so the count can match the baseline only after it ends.
    stepSeconds(0.6f);  // the background's fade
    EXPECT_EQ(engine.tasks().runningCount(), tasksAtHome) << "every store task stopped with the store";
    openWallStore();
    stepSeconds(2.0f);
    // A food browse still running would bring its 5 along, which is also a valid wallpaper
    // position and would show up here.
    EXPECT_EQ(store().actualLooking, 0);
    ASSERT_TRUE(store()._actualLookingAspectUpdate);
    EXPECT_EQ(store()._actualLookingAspectUpdate->_modelMeshRenderer->material().baseMap, store()._itemDetailsList[0]._material.baseMap)
        << "the roll shows the chosen wallpaper, not the food browse's id";
}

TEST_F(Store, AWallpaperStandLeavingNeverHidesTheFoodStand) {
    boot(savedWith(List{}, 0, List{}, 0, 500));
    stepSeconds(2.0f);  // the start-up's own tasks end
    const std::size_t tasksAtHome = engine.tasks().runningCount();
    openWallStore();
    ASSERT_TRUE(tapCard(1));
    ASSERT_TRUE(buyLookedAtItem());
    ASSERT_TRUE(click(kNewItemBack));  // the stand starts to leave
    // Leaves while the stand is still on its way out, so its exit has to be stopped with the
    // store.
    go(states::home_Scr);
    stepSeconds(0.6f);
    EXPECT_EQ(engine.tasks().runningCount(), tasksAtHome) << "every store task stopped with the store";
    openFoodStore();
    // Long enough for a leftover exit to hide the stand if it were still running.
    stepSeconds(2.0f);
    EXPECT_TRUE(shown(kStand));
}

TEST_F(Store, ReopeningTheSelectorSoonAfterAStoreKeepsItsBackground) {
    boot();
    openFoodStore();
    go(states::home_Scr);
    // Shorter than the background's fade, so the selector opens again while the fade is under way.
    stepSeconds(0.1f);
    openSelector();
    stepSeconds(1.0f);
    EXPECT_TRUE(shown(kStoreBackground));
    EXPECT_TRUE(shown(kTopBarClose)) << "the way out stays";
    // The alpha must return to its full original value and not stay where the fade had brought it.
    EXPECT_NEAR(component<engine::UiImage>(kStoreBackground).colour().a, selector().backgroundOriginalAlpha, 1e-4);
}

// Escape is each screen's way back: the pop-up's cancel, the new-item screen's back, the top
// bar's close; while the store fills there is no way out yet, and Escape waits with it.
TEST_F(Store, EscapeCancelsThePopUpLeavesTheNewItemAndClosesTheStore) {
    boot(savedWith(List{}, 0, List{}, 0, 500));
    openSelector();
    ASSERT_TRUE(click(kSelectorOpen));
    press(engine::Key::Escape);
    EXPECT_EQ(state(), states::foodStore_Scr) << "the store is still filling";
    // A screen takes no tap in its first moments, however soon its slide has filled.
    for (int i = 0; i < 120 && (!store().isOpen() || ui.input().holdingPresses()); ++i) stepFrames(1);
    // The loop above also stops after 120 frames, so this tells an opened store from one that
    // timed out.
    ASSERT_TRUE(store().isOpen());

    ASSERT_TRUE(tapCard(1));
    ASSERT_TRUE(click(kStoreAction));
    ASSERT_TRUE(popup().shown());
    press(engine::Key::Escape);
    stepSeconds(0.5f);
    EXPECT_FALSE(popup().shown());
    EXPECT_EQ(data().wallet, 500) << "cancelled, nothing paid";
    EXPECT_EQ(state(), states::foodStore_Scr);

    // The same item is bought after the cancel, which shows that cancelling left the offer usable.
    ASSERT_TRUE(buyLookedAtItem());
    ASSERT_EQ(state(), states::newItemPresentation);
    press(engine::Key::Escape);
    stepSeconds(0.5f);
    EXPECT_EQ(state(), states::foodStore_Scr) << "back from the new item to the store";
    EXPECT_TRUE(shown(kStand));

    stepSeconds(1.0f);
    press(engine::Key::Escape);
    stepSeconds(1.0f);
    EXPECT_EQ(state(), states::home_Scr) << "Escape closes the store";
    EXPECT_FALSE(shown(kStand));
}

// The stand's exit ends by clearing what the scene put on it, except in the food store, where
// an exit only changes the food; the stand's node comes back with the next item shown.
TEST_F(Store, TheStandsExitOutsideTheFoodStoreClearsItsObjects) {
    boot(savedWith(List{}, 0, List{}, 0, 500));
    engine::SceneNode& objects = at(kStandTop);
    auto* cleaner = objects.getComponent<storeObjects>();
    ASSERT_NE(cleaner, nullptr);
    // Plays the exit directly on the stand's controller, without a browse or a purchase, then
    // steps on so that what happens at its end has happened.
    const auto exitEnds = [&] {
        auto& stand = component<engine::AnimationController>(kStand);
        stand.play("storeDollyExit", 0, 0.9f);
        stepSeconds(0.5f);
    };
    openFoodStore();
    engine::SceneNode& prop = objects.createChild("Prop");
    // The list holds plain pointers, so once the objects are destroyed it has to be emptied too,
    // as checked below.
    cleaner->objectsOnStore = {&prop};
    exitEnds();
    EXPECT_TRUE(shown(std::string(kStandTop) + "/Prop")) << "a food's exit keeps them";

    go(states::home_Scr);
    stepSeconds(1.0f);
    openWallStore();
    ASSERT_TRUE(tapCard(1));
    ASSERT_TRUE(buyLookedAtItem());  // the stand comes out with the roll
    ASSERT_TRUE(shown(kStand));
    exitEnds();
    // Looked up by path, since the prop reference must not be used once its node is destroyed.
    EXPECT_FALSE(engine.activeScene()->find(std::string(kStandTop) + "/Prop")) << "destroyed";
    EXPECT_TRUE(cleaner->objectsOnStore.empty());
    // The parent node is switched off and not destroyed, so it can be shown again and this
    // reference stays usable.
    EXPECT_FALSE(objects.activeSelf());

    store().instantiateItemInDolly(2);
    EXPECT_TRUE(objects.activeSelf()) << "shown again with the next item";
}

// The catalogue marks Pepperoni Pizza down from 150 to 120 coins.
TEST_F(Store, AMarkedDownItemOnOfferWearsItsMarkdown) {
    constexpr std::size_t kMarkedDown = 9;
    const std::string badge = std::string(kStoreAction) + "/PriceOff";
    boot(savedWith(List{}, 0, List{}, 0, 500));
    openFoodStore();
    ASSERT_EQ(store()._itemDetailsList[kMarkedDown]._wasPrice, 150);
    EXPECT_FALSE(shown(badge)) << "the free item on show";
    // Waits a second after each key, so one step settles before the next begins.
    const auto browse = [&](engine::Key key, std::size_t times) {
        for (std::size_t i = 0; i < times; ++i) {
            press(key);
            stepSeconds(1.0f);
        }
    };
    // Nine steps from item 0 end on item 9.
    browse(engine::Key::Right, kMarkedDown);
    ASSERT_EQ(store().actualLooking, static_cast<std::int32_t>(kMarkedDown));
    EXPECT_TRUE(shown(badge));
    // (150 - 120) / 150 is 0.2, hence 20 percent off.
    EXPECT_EQ(label(badge + "/Text"), "-20%");
    EXPECT_EQ(label(kStoreActionLabel), "120") << "the price paid";
    // Steps to item 8 and back to 9, so the badge must go away and return with the item in view.
    browse(engine::Key::Left, 1);
    EXPECT_FALSE(shown(badge)) << "an item at its own price";
    browse(engine::Key::Right, 1);
    ASSERT_TRUE(buyLookedAtItem());
    // Leaves 380. Charging the old price of 150 would leave 350.
    EXPECT_EQ(data().wallet, 500 - 120);
    ASSERT_TRUE(click(kNewItemBack));
    stepSeconds(1.0f);
    EXPECT_FALSE(shown(badge)) << "owned: no offer";
}

TEST_F(Store, TheInfoPanelLeavesItsNoteInTheLog) {
    boot();
    openFoodStore();  // the panel's first frame
    // The text is matched as logged, colour markup and spelling included, so the two must change
    // together.
    EXPECT_TRUE(logged("<color=red>This can be moved inside a couratine in the gameStoreController</color>"));
}

}  // namespace
