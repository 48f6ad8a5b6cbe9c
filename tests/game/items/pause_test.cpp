// The round through the pause, with physics: whatever happens to the items while the settings
// panel, or the about or close-the-game panel opened from it, is showing (a falling item lands
// or falls out, a landed one slides off) is dealt with when play resumes, and the round always
// has an item to play afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "item_round.h"

namespace items_test {
namespace {

// The opened list must hold at least one state: resume() starts one past its last entry and the
// test reads back(), neither of which is valid on an empty vector.
struct Panel {
    const char* name;
    std::vector<states> opened;  // from play, in order; resuming walks back
};

// The order of the values matters: caseName() uses each one as an index into kEvents, so a value
// added or moved here has to be matched there.
enum class InThePause { Lands, FallsOut, SlidesOff };

struct PauseCase {
    Panel panel;
    InThePause event;
};

// Joins panel and event, so kAbout with FallsOut becomes "AboutFallsOut". GoogleTest accepts only
// unique names made of letters, digits and underscores, which rules out spaces in Panel::name.
std::string caseName(const ::testing::TestParamInfo<PauseCase>& info) {
    static const char* const kEvents[] = {"Lands", "FallsOut", "SlidesOff"};
    return std::string(info.param.panel.name) + kEvents[static_cast<int>(info.param.event)];
}

void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.panel.name << static_cast<int>(c.event); }

class Pause : public ::testing::TestWithParam<PauseCase> {
protected:
    ItemRoundRig rig;

    void open() {
        for (states s : GetParam().panel.opened) rig.to(s);
    }
    // The last opened state is the one showing, so the walk back begins with the one before it.
    // For {settings_Scr, about_Scr} it visits settings_Scr and then gameplay_Scr; with
    // settings_Scr alone the loop runs zero times.
    void resume() {
        const std::vector<states>& opened = GetParam().panel.opened;
        for (auto s = opened.rbegin() + 1; s != opened.rend(); ++s) rig.to(*s);
        rig.to(states::gameplay_Scr);
        rig.stepFrames(2);
    }
};

TEST_P(Pause, WhatHappensToTheItemsIsDealtWithWhenPlayResumes) {
    rig.data().wallet = 1000;
    for (int n = 0; n < 3; ++n) rig.landNext();
    playableItemBehaviour* falling = nullptr;
    // For SlidesOff nothing is in the air when the panel opens and falling stays null; the event
    // then happens to an item that has already landed.
    if (GetParam().event != InThePause::SlidesOff) {
        ASSERT_TRUE(rig.dropOver(rig.items()[2]->node().position().x));
        falling = ItemRoundRig::newest();
    }
    open();
    switch (GetParam().event) {
    case InThePause::Lands:
        break;
    case InThePause::FallsOut:
        ItemRoundRig::pushOff(*falling);
        break;
    case InThePause::SlidesOff:
        ItemRoundRig::pushOff(*rig.items()[1]);
        break;
    }
    // The event plays out here, with the panel still showing; a loss must not change the state
    // before resume().
    rig.stepSeconds(1.0f);
    EXPECT_EQ(rig.state(), GetParam().panel.opened.back()) << "the pause holds";
    resume();

    if (GetParam().event == InThePause::Lands) {
        // Three landed before the pause, and the one dropped just before it makes four.
        EXPECT_EQ(Gameplay::m_itemsOverThePlateCount, 4) << "a landing in the pause counts";
        EXPECT_EQ(rig.state(), states::gameplay_Scr);
    } else {
        ASSERT_EQ(rig.state(), states::continue_Scr) << "the loss is offered";
        // Every panel's way back passes through settings_Scr last, so the same old state is
        // expected for all three.
        EXPECT_EQ(rig.game().oldState, states::settings_Scr);
        Gameplay::_continuePlaying.raise();
        rig.stepFrames(2);
        ASSERT_EQ(rig.state(), states::gameplay_Scr);
    }
    playableItemBehaviour* next = ItemRoundRig::current();
    ASSERT_NE(next, nullptr) << "an item to play";
    EXPECT_NE(next, falling);
    EXPECT_FALSE(next->_fallItem);
    // Read just before the drop because the count differs by case; only the rise by one matters.
    const int count = Gameplay::m_itemsOverThePlateCount;
    rig.drop();
    EXPECT_TRUE(rig.waitForCount(count + 1)) << "and it plays";
}

const Panel kSettings{"Settings", {states::settings_Scr}};
const Panel kAbout{"About", {states::settings_Scr, states::about_Scr}};
const Panel kClose{"CloseGame", {states::settings_Scr, states::closeGame_Scr}};

// All nine pairs of three panels and three events.
INSTANTIATE_TEST_SUITE_P(Panels, Pause,
                         ::testing::Values(PauseCase{kSettings, InThePause::Lands}, PauseCase{kSettings, InThePause::FallsOut},
                                           PauseCase{kSettings, InThePause::SlidesOff}, PauseCase{kAbout, InThePause::Lands},
                                           PauseCase{kAbout, InThePause::FallsOut}, PauseCase{kAbout, InThePause::SlidesOff},
                                           PauseCase{kClose, InThePause::Lands}, PauseCase{kClose, InThePause::FallsOut},
                                           PauseCase{kClose, InThePause::SlidesOff}),
                         caseName);

}  // namespace
}  // namespace items_test
