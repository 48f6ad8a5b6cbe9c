// The item's rules in a round with physics: where items appear, the swing with its hurry-up and
// automatic drop, the wave, losses before and after a continue, the fall past the depth limit,
// the generator in the pause and on the end screens, the camera target and the food served.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/rigid_body.h"
#include "item_round.h"

namespace items_test {
namespace {

// googletest builds a new fixture for each test, so each starts with its own rig and a first item
// already hanging.
class ItemRules : public ::testing::Test {
protected:
    ItemRoundRig rig;

    playableItemBehaviour& landNext() { return rig.landNext(); }
    static void pushOff(playableItemBehaviour& item) { ItemRoundRig::pushOff(item); }
};

// Follows twelve landings and checks the item that each one brings: its height, its number and how
// far the starting positions spread.
TEST_F(ItemRules, FirstItemHangsInTheMiddleAndLaterOnesAnywhereOnTheSwingOneAboveTheLanding) {
    playableItemBehaviour& first = *rig.newest();
    EXPECT_EQ(first.node().position(), engine::Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(first.foodNumber, 1);
    // Both start outside the swing on the wrong side, so the first item measured replaces them
    // both.
    float lowest = 1.0f;
    float highest = -1.0f;
    int previousNumber = 0;
    for (int n = 1; n <= 12; ++n) {
        landNext();
        const playableItemBehaviour& next = *rig.newest();  // made inside the landing's physics step
        // The height is compared exactly: the item hangs one unit above the height the landing
        // handed to the generator.
        EXPECT_EQ(next.node().position().y, Gameplay::_lastItemPositionY + 1.0f);
        EXPECT_LE(std::abs(next.node().position().x), 0.45f + 0.05f);  // a few frames of swing since
        // The round's reset after loading restarts the count below the home item's number.
        if (n > 1) {
            EXPECT_EQ(next.foodNumber, previousNumber + 1);
        }
        previousNumber = next.foodNumber;
        lowest = std::min(lowest, next.node().position().x);
        highest = std::max(highest, next.node().position().x);
    }
    // The rig's default seed is fixed, so the spread asked of these twelve draws does not vary by
    // chance from run to run.
    EXPECT_LT(lowest, -0.1f);
    EXPECT_GT(highest, 0.1f);
}

TEST_F(ItemRules, NewItemsTakeTheRoundsFriction) {
    landNext();
    EXPECT_EQ(rig.newest()->getComponent<engine::RigidBody>()->material().staticFriction, 0.5f);
    // Four more landings make five. The item that then hangs has the lower friction, while the
    // second of the stack still has 0.5, so the round's change reaches new items and leaves
    // existing ones alone.
    for (int n = 2; n <= 5; ++n) landNext();
    rig.stepFrames(2);
    EXPECT_FLOAT_EQ(rig.newest()->getComponent<engine::RigidBody>()->material().staticFriction, 0.45f);
    EXPECT_EQ(rig.items()[1]->getComponent<engine::RigidBody>()->material().staticFriction, 0.5f) << "kept its own";
}

// _sideChange counts the turns at the ends of the swing. The test stops on both sides of each
// threshold, at 5 and 6 and at 10 and 11, so a change that comes one turn early or late fails.
TEST_F(ItemRules, HurriesAtTheSixthTurnAndShakesFasterFromTheEleventh) {
    landNext();
    playableItemBehaviour& item = *rig.newest();
    while (item._sideChange < 5) {
        rig.stepFrames(1);
        // A turn happens after the end has been passed, so the item may overshoot 0.45 by up to
        // two frames of travel.
        EXPECT_LE(std::abs(item.node().localPosition().x), 0.45f + 2.0f * kFrameTime * Gameplay::m_itemVelocity);
    }
    // One more frame at five turns gives the item the chance to react too early.
    rig.stepFrames(1);
    EXPECT_FALSE(item._hurryUp);
    EXPECT_EQ(item.pancakeAnim->currentStateName(), "idle");
    while (item._sideChange < 6) rig.stepFrames(1);
    EXPECT_TRUE(item._hurryUp);
    // The flag is set in the same frame as the sixth turn, but the animator needs another frame to
    // enter its new state.
    rig.stepFrames(1);
    EXPECT_EQ(item.pancakeAnim->currentStateName(), "hurry");
    while (item._sideChange < 10) rig.stepFrames(1);
    EXPECT_EQ(item.pancakeAnim->speed, 1.0f);
    while (item._sideChange < 11) rig.stepFrames(1);
    EXPECT_EQ(item.pancakeAnim->speed, 3.0f);
    EXPECT_EQ(rig.banner().firstLine(), "Hurry");
    EXPECT_EQ(rig.banner().secondLine(), "up!");
}

// The sign of drawnPosition also selects the direction in which the item has to be moving when it
// lets go.
struct AutoDropCase {
    const char* name;
    float drawnPosition;
};

// googletest finds this function through the argument's namespace and prints the name where it
// would otherwise dump the struct's bytes.
void PrintTo(const AutoDropCase& c, std::ostream* out) { *out << c.name; }

class AutoDrop : public ItemRules, public ::testing::WithParamInterface<AutoDropCase> {};

TEST_P(AutoDrop, AfterSixteenTurnsAtItsDrawnPositionInTheMatchingDirection) {
    landNext();
    playableItemBehaviour& item = *rig.newest();
    rig.stepFrames(1);
    // Replaces the item's own random draw, so the place of the drop is known.
    item._dropByTime_position = GetParam().drawnPosition;
    const float step = kFrameTime * Gameplay::m_itemVelocity;
    // Gives up after 3600 frames, one minute of play, so a drop that does not come fails the test
    // and does not hang it.
    for (int frame = 0; frame < 60 * 60 && !item._fallItem; ++frame) rig.stepFrames(1);
    ASSERT_TRUE(item._fallItem) << "never dropped by itself";
    EXPECT_GE(item._sideChange, 16);
    EXPECT_FALSE(item._dropByTime);
    const float x = item.node().localPosition().x;
    // At 0.2 the item must be going right and just past 0.2; at -0.3 it must be going left and
    // just below -0.3. The check after this allows one frame of travel beyond the position.
    if (GetParam().drawnPosition > 0.0f) {
        EXPECT_TRUE(item._goRight);
        EXPECT_GT(x, GetParam().drawnPosition);
    } else {
        EXPECT_FALSE(item._goRight);
        EXPECT_LT(x, GetParam().drawnPosition);
    }
    EXPECT_LT(std::abs(x - GetParam().drawnPosition), step + 1e-4f);
    // A tap clears the controlled item, but a drop by time leaves it set. A tap that follows can
    // therefore still reach the falling item.
    EXPECT_EQ(Gameplay::m_actualPancakeControlled.get(), &item) << "a drop by time is the item's own";
}

// The last argument names each case in the test's full name, so the names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Positions, AutoDrop,
                         ::testing::Values(AutoDropCase{"Right", 0.2f}, AutoDropCase{"Left", -0.3f}, AutoDropCase{"FarRight", 0.35f}),
                         [](const auto& param) { return std::string(param.param.name); });

// Zero belongs to neither direction, so no crossing matches it. More than 60 turns in the minute
// shows that the item went far past the sixteenth, where other positions would have dropped it.
TEST_F(ItemRules, DrawnPositionOfZeroNeverDropsByItself) {
    landNext();
    playableItemBehaviour& item = *rig.newest();
    rig.stepFrames(1);
    item._dropByTime_position = 0.0f;
    rig.stepSeconds(60.0f);
    EXPECT_FALSE(item._fallItem);
    EXPECT_GT(item._sideChange, 60);
}

TEST_F(ItemRules, ItemWavesOnceWhenANewerOneLandsOnIt) {
    landNext();
    // The second item is watched, so that what it rests on is an item and what lands on it is the
    // third.
    playableItemBehaviour& base = landNext();
    EXPECT_FALSE(base.secTouch);
    playableItemBehaviour& next = landNext();
    EXPECT_TRUE(base.secTouch);
    EXPECT_FALSE(next.secTouch);
    rig.stepFrames(1);
    EXPECT_EQ(base.pancakeAnim->currentStateName(), "wave");
    rig.stepSeconds(1.0f);
    EXPECT_EQ(base.pancakeAnim->currentStateName(), "idle");

    // The contact is raised by hand, since a real bounce is hard to time. With secTouch already
    // set, it must neither start the wave again nor add to the count.
    engine::ComponentEvents::contactBegin(base, engine::Contact{&next.node()});  // a bounce touches again
    rig.stepFrames(1);
    EXPECT_EQ(base.pancakeAnim->currentStateName(), "idle");
    EXPECT_EQ(Gameplay::m_itemsOverThePlateCount, 3);
}

TEST_F(ItemRules, SlideOffReportsALossOnlyForItemsDroppedAfterTheLastContinue) {
    // Pays for the continues; without enough in the wallet the round could not go on.
    rig.data().wallet = 1000;
    playableItemBehaviour& stacked = landNext();
    playableItemBehaviour& early = landNext();
    // The second item has already landed and been counted, so this is a slide off the stack and
    // not a miss.
    pushOff(early);
    rig.stepSeconds(1.0f);
    EXPECT_EQ(rig.state(), states::continue_Scr);
    EXPECT_TRUE(early.foodOutOfGame);
    playableItemBehaviour& hanging = *ItemRoundRig::current();  // waits through the continue screen
    rig.stepFrames(1);
    Gameplay::_continuePlaying.raise();
    ASSERT_EQ(rig.state(), states::gameplay_Scr);
    // The continue marks the stacked item as belonging to the time before it and leaves the
    // hanging one unmarked. That mark separates the two outcomes below.
    EXPECT_TRUE(stacked._conitnueHappen);
    EXPECT_FALSE(hanging._conitnueHappen) << "the player goes on with it";

    // The same object is played on, not a replacement, and its slide is a loss again because it
    // was dropped after the continue.
    EXPECT_EQ(&landNext(), &hanging);
    pushOff(hanging);
    rig.stepSeconds(1.0f);
    EXPECT_EQ(rig.state(), states::continue_Scr);
    EXPECT_TRUE(hanging.foodOutOfGame);
    Gameplay::_continuePlaying.raise();
    rig.stepFrames(1);
    stacked.getComponent<engine::RigidBody>()->setConstraints(engine::Freeze::None);  // held since; let it slide
    pushOff(stacked);
    rig.stepSeconds(1.0f);
    // Shows that the item really went down past the plate; without this, an unchanged screen would
    // prove nothing.
    EXPECT_LT(stacked.node().position().y, -1.0f) << "it fell";
    EXPECT_EQ(rig.state(), states::gameplay_Scr) << "an item stacked before the continue screen cannot lose";
    EXPECT_FALSE(stacked.foodOutOfGame);
}

// Both ways of dropping run through the same test, because a tap clears the controlled item and a
// drop by time does not, and the round must find its next item after either.
struct MissCase {
    const char* name;
    bool dropsByItself;
};

void PrintTo(const MissCase& c, std::ostream* out) { *out << c.name; }

class MissAfterAContinue : public ItemRules, public ::testing::WithParamInterface<MissCase> {};

// The item that hung over the continue screen, dropped by a tap or by itself, misses without
// touching anything: that is the next loss, and after it the round goes on with a new item.
TEST_P(MissAfterAContinue, IsALossAndTheRoundGoesOnWithANewItem) {
    rig.data().wallet = 1000;
    landNext();
    // This is the first loss, made by a landed item, which is why the loop below begins at 2.
    pushOff(landNext());
    rig.stepSeconds(1.0f);
    ASSERT_EQ(rig.state(), states::continue_Scr);
    Gameplay::_continuePlaying.raise();
    ASSERT_EQ(rig.state(), states::gameplay_Scr);
    for (int loss = 2; loss <= 3; ++loss) {
        playableItemBehaviour& item = *ItemRoundRig::current();
        if (GetParam().dropsByItself) {
            // Skips the wait for sixteen turns: the item lets go the next time it passes 0.1 going
            // right.
            item._sideChange = 16;
            item._dropByTime_position = 0.1f;
            for (int frame = 0; frame < 600 && !item._fallItem; ++frame) rig.stepFrames(1);
            ASSERT_TRUE(item._fallItem);
        } else {
            rig.drop();
        }
        // Moved aside right after the release, before it can touch the stack, so no landing makes
        // the next item. The continue has to bring it.
        pushOff(item);
        rig.stepSeconds(1.0f);
        ASSERT_EQ(rig.state(), states::continue_Scr) << "loss " << loss;
        EXPECT_EQ(rig.game().oldState, states::gameplay_Scr);
        Gameplay::_continuePlaying.raise();
        rig.stepFrames(1);
        ASSERT_NE(ItemRoundRig::current(), nullptr);
        ASSERT_FALSE(ItemRoundRig::current()->_fallItem) << "a new item to play after loss " << loss;
    }
    // Read after the losses, so the last check measures this one landing whatever the misses did
    // to the count.
    const int count = Gameplay::m_itemsOverThePlateCount;
    EXPECT_EQ(&landNext(), ItemRoundRig::newest());
    EXPECT_EQ(Gameplay::m_itemsOverThePlateCount, count + 1);
}

INSTANTIATE_TEST_SUITE_P(Drops, MissAfterAContinue, ::testing::Values(MissCase{"ByATap", false}, MissCase{"ByItself", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Covers the case where a continue comes before anything has landed. The round must then neither
// gain a second container nor lose the one it has.
TEST_F(ItemRules, ALossAtNoPointsContinuedKeepsTheRoundInOneContainerAndHomeTearsItDown) {
    // Counts the scene's root nodes by name, so a container left behind by an earlier round shows
    // up as well.
    const auto containers = [this] {
        int count = 0;
        for (std::size_t i = 0; i < rig.engine().activeScene()->rootCount(); ++i)
            count += rig.engine().activeScene()->root(i).name() == "PlayableItems" ? 1 : 0;
        return count;
    };
    rig.data().wallet = 1000;
    ASSERT_EQ(containers(), 1);
    for (int loss = 1; loss <= 2; ++loss) {
        playableItemBehaviour& first = *ItemRoundRig::current();
        rig.drop();
        pushOff(first);
        rig.stepSeconds(1.0f);
        ASSERT_EQ(rig.state(), states::continue_Scr);
        ASSERT_EQ(Gameplay::m_gamePoints, 0);
        Gameplay::_continuePlaying.raise();
        rig.stepSeconds(1.0f);
        EXPECT_EQ(containers(), 1) << "after continue " << loss;
    }
    // Now with two items landed, the round is given up and taken home. One container and one item
    // must remain, so the stack went with the old round.
    landNext();
    pushOff(landNext());
    rig.stepSeconds(1.0f);
    rig.to(states::gameOver_Scr);
    rig.to(states::home_Scr);
    rig.stepFrames(2);
    EXPECT_EQ(containers(), 1) << "the new round's only";
    EXPECT_EQ(rig.items().size(), 1u);
}

// The controlled item is still set after a drop by time, so the tap does arrive at an item that is
// already falling and has to be ignored there.
TEST_F(ItemRules, ATapJustAfterTheAutomaticDropDropsNothingMore) {
    landNext();
    playableItemBehaviour& item = *rig.newest();
    int released = 0;
    // The event carries true when an item starts to float and false when it is released; the
    // releases are what is counted.
    const auto listener = playableItemBehaviour::PlayableItemFloating.add([&](bool floating) { released += floating ? 0 : 1; });
    item._sideChange = 16;
    item._dropByTime_position = 0.1f;
    for (int frame = 0; frame < 600 && !item._fallItem; ++frame) rig.stepFrames(1);
    ASSERT_TRUE(item._fallItem);
    rig.stepFrames(3);
    const std::string fallingState = item.pancakeAnim->currentStateName();
    rig.drop();
    rig.stepFrames(1);
    EXPECT_EQ(released, 1) << "released once";
    EXPECT_EQ(item.pancakeAnim->currentStateName(), fallingState) << "\"down\" does not start over";
    // The event is static and the listener refers to a local variable, so it must be gone before
    // the test returns.
    playableItemBehaviour::PlayableItemFloating.remove(listener);
}

// A pushed item passes two limits on its way down, the off-limit volume and then the depth limit.
// One report and one removal from the list in total show that the second limit adds nothing.
TEST_F(ItemRules, BelowTheDepthLimitShrinksAndGoesWithoutAnotherReport) {
    int outs = 0;
    int removals = 0;
    const auto outListener = playableItemBehaviour::ItemOut.add([&] { ++outs; });
    const auto listListener = Gameplay::_populatePlateList.add([&](bool add, engine::SceneNode*) { removals += add ? 0 : 1; });
    landNext();
    playableItemBehaviour& item = landNext();
    // The handle turns null when the node is destroyed, so it can still be asked at the end, when
    // the item reference no longer may be used.
    engine::Handle<engine::SceneNode> node = &item.node();
    pushOff(item);
    for (int frame = 0; frame < 600 && node && node->position().y > -10.0f; ++frame) rig.stepFrames(1);
    rig.stepFrames(2);
    ASSERT_TRUE(node);
    EXPECT_TRUE(item._outOfTheGame);
    EXPECT_LT(node->localScale().x, 1.0f);
    rig.stepSeconds(0.6f);
    EXPECT_FALSE(node) << "destroyed once shrunk";
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(removals, 1);
    playableItemBehaviour::ItemOut.remove(outListener);
    Gameplay::_populatePlateList.remove(listListener);
}

// An item is held some time after landing. A knock 0.1 seconds before that moment has it in the
// air when the time is up, so holding it by the clock alone would fix it above the stack.
TEST_F(ItemRules, ALandedItemStillMovingIsHeldOnlyOnceItRestsWhereItRests) {
    struct Case {
        float knock;   // upwards, just before the freeze, as a tip-off or a hard landing starts
        float heldBy;  // seconds after the knock by which it is back down and held
    };
    for (const Case& c : {Case{6.0f, 2.5f}, Case{2.5f, 1.5f}}) {
        landNext();
        playableItemBehaviour& item = landNext();
        auto& body = *item.getComponent<engine::RigidBody>();
        rig.stepSeconds(playableItemBehaviour::kFreezeDelay - 0.1f);
        const float restHeight = item.node().position().y;
        body.setVelocity({0.0f, c.knock, 0.0f});
        // Brings the points to the item's own threshold, so that the switch to kinematic is due as
        // well and is tested under the same knock.
        Gameplay::m_gamePoints = item._pointsToBeInactive;
        bool heldAbove = false;
        for (int frame = 0; frame < static_cast<int>(c.heldBy * 60.0f); ++frame) {
            rig.stepFrames(1);
            // Gathered over every frame, since an item caught in the air and let go later would
            // look right at the end. The 0.02 allows for settling.
            heldAbove = heldAbove || ((item._itemIsOverThePlate || body.isKinematic()) && item.node().position().y > restHeight + 0.02f);
        }
        EXPECT_FALSE(heldAbove) << "held in mid-air after a knock at " << c.knock;
        EXPECT_TRUE(item._itemIsOverThePlate) << "back at rest, it is held";
        EXPECT_TRUE(body.isKinematic());
        EXPECT_NEAR(item.node().position().y, restHeight, 0.02f);
    }
}

// The delayed field matters to the generator test; the landing test below reads just the state.
struct ScreenCase {
    const char* name;
    states state;
    bool delayed;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class GeneratorOn : public ItemRules, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(GeneratorOn, ScreensThatMakeNothing) {
    landNext();
    // A hanging item would block the request by itself and hide what the screen does.
    rig.drop();  // nothing hangs now
    rig.to(GetParam().state);
    const std::size_t before = rig.items().size();
    rig.generator().GenerateItem(2.5f);
    rig.stepFrames(1);
    EXPECT_EQ(rig.items().size(), before);
    // The height is remembered even though nothing is made. Only the pause also notes that an item
    // is owed; the two end screens drop the request.
    EXPECT_EQ(Gameplay::_lastItemPositionY, 2.5f);
    EXPECT_EQ(Gameplay::_delayItemGeneration, GetParam().delayed);
}

INSTANTIATE_TEST_SUITE_P(States, GeneratorOn,
                         ::testing::Values(ScreenCase{"Pause", states::settings_Scr, true},
                                           ScreenCase{"Continue", states::continue_Scr, false},
                                           ScreenCase{"GameOver", states::gameOver_Scr, false}),
                         [](const auto& param) { return std::string(param.param.name); });

class LandingOn : public ItemRules, public ::testing::WithParamInterface<ScreenCase> {};

// The round is interrupted while an item falls: its landing counts nothing and makes nothing.
TEST_P(LandingOn, AnEndScreenCountsNothing) {
    landNext();
    landNext();
    // Aims at the second item, the top of the stack, so that the fall ends in a landing.
    ASSERT_TRUE(rig.dropOver(rig.items()[1]->node().position().x));
    playableItemBehaviour& falling = *ItemRoundRig::newest();
    rig.to(states::continue_Scr);
    // Game over is reached through the continue screen, as it is when a player gives up.
    if (GetParam().state != states::continue_Scr) rig.to(GetParam().state);
    const std::size_t before = rig.items().size();
    rig.stepSeconds(1.0f);
    // Without a real landing, the unchanged count and points below would mean nothing.
    EXPECT_TRUE(falling.firstTouch) << "it did land";
    EXPECT_FALSE(falling._nextItemReady);
    EXPECT_EQ(Gameplay::m_itemsOverThePlateCount, 2);
    EXPECT_EQ(Gameplay::m_gamePoints, 2);
    EXPECT_EQ(rig.items().size(), before) << "and made no next item";
}

INSTANTIATE_TEST_SUITE_P(States, LandingOn,
                         ::testing::Values(ScreenCase{"Continue", states::continue_Scr, false},
                                           ScreenCase{"GameOver", states::gameOver_Scr, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The landing has already brought the next item, so a further request during play must be ignored.
TEST_F(ItemRules, DuringPlayOnlyOneItemWaitsAtATime) {
    landNext();
    const std::size_t before = rig.items().size();
    rig.generator().GenerateItem(4.0f);
    EXPECT_EQ(rig.items().size(), before);
}

// Below twelve points the target is half the landing height plus 1.678, so a landing at 3 gives
// 3.178. From twelve on it is the landing height plus 0.4, which gives 3.4 for the same landing.
// Points of 11 and 12 pin down the switch.
TEST_F(ItemRules, CameraAimsAboveTheLandingFromTwelvePoints) {
    struct Case {
        std::int32_t points;
        float landing;
        float target;
    };
    for (const Case& c : {Case{0, 0.0f, 1.678f}, Case{11, 3.0f, 3.0f * 0.5f + 1.678f}, Case{12, 3.0f, 3.4f}, Case{40, 9.5f, 9.9f}}) {
        Gameplay::m_gamePoints = c.points;
        rig.generator().GenerateItem(c.landing);
        EXPECT_FLOAT_EQ(Gameplay::_cameraGoTo, c.target) << c.points << " points";
    }
}

// A saved choice may name a food that the catalogue does not hold. The round goes on with food 0
// and leaves a line in the log.
TEST_F(ItemRules, FoodOutsideTheCatalogueServesFoodZeroAndSaysSo) {
    rig.data().actualFoodToServe = 99;
    rig.generator().GenerateItem(0.0f);
    EXPECT_EQ(rig.generator()._playingItemsDetails._id, 0);
    EXPECT_TRUE(rig.engine().log().contains("Food 99 is not in the catalogue; serving food 0"));
}

TEST_F(ItemRules, TallFoodStandsTallerAndStacksTaller) {
    const auto& foods = rig.generator()._playableItemsList;
    // Looks the food up by its flag, so the test does not depend on the order or the ids in the
    // catalogue.
    const auto tall = std::find_if(foods.begin(), foods.end(), [](const ItemDetails& f) { return f._scale1_5; });
    ASSERT_NE(tall, foods.end());
    rig.data().actualFoodToServe = tall->_id;
    rig.generator().GenerateItem(0.0f);
    playableItemBehaviour& item = *rig.newest();
    // The model is stretched in height alone, so the item keeps its width. The collider is checked
    // separately below, because the stack's spacing comes from it and not from the model.
    EXPECT_EQ(item.node().find("Pivot/Model")->localScale(), engine::Vec3(1.0f, 1.5f, 1.0f));
    EXPECT_EQ(rig.generator()._playingItemsDetails._name, tall->_name);
    const auto& cylinder = std::get<engine::CylinderCollider>(item.getComponent<engine::RigidBody>()->desc.collider.shape);
    EXPECT_GT(cylinder.height, 0.4f);
}

}  // namespace
}  // namespace items_test
