/*
 * Sends pointer events into a small fixed screen and checks which graphic is hit and which buttons
 * are pressed or clicked. The fixture builds its widgets in member initialisers, then SetUp
 * attaches the event counters and resolves the layout before a test body runs. Tests feed the UI
 * by raw pointer events, by taps on a node path, or through an Input service read during engine
 * frames. Counters keep running totals within a test unless the test resets them.
 */
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

// A button with a counter of its events.
struct PressProbe {
    Button* button = nullptr;
    int downs = 0;
    int clicks = 0;
};

// Positions are relative to the parent, so the play button at {100, 100} in a panel at {100, 100}
// covers 200 to 400 across and 200 to 300 up on the canvas. Its label covers 210 to 310 by 210 to
// 260, and the cover 300 to 500 by 150 to 350. The points used in the tests depend on these
// numbers.
class InputRouting : public test::UiFixture {
protected:
    // A full-screen button at the back, a panel with a play button (and its label) on it, and
    // a cover image over the play button's right half.
    PressProbe background = button(canvas.node(), "background", {0, 0}, {1080, 1920});
    // Member order matters: children need their parents built first, and among siblings the later
    // one lies on top, which is why the panel hides the background and the cover hides part of the
    // panel.
    LayoutRect& panel = imageBox(canvas.node(), "panel", {100, 100}, {600, 600});
    PressProbe play = button(panel.node(), "play", {100, 100}, {200, 100});
    LayoutRect& label = labelOn(play);
    LayoutRect& cover = imageBox(canvas.node(), "cover", {300, 150}, {200, 200});

    PressProbe button(SceneNode& parent, const std::string& name, Vec2 at, Vec2 size) {
        LayoutRect& rect = imageBox(parent, name, at, size);
        // Only the button pointer is filled in here. Handlers are attached later by count, once
        // the probe sits at its final address.
        PressProbe probe{&rect.node().addComponent<Button>()};
        return probe;
    }
    LayoutRect& imageBox(SceneNode& parent, const std::string& name, Vec2 at, Vec2 size) {
        LayoutRect& rect = box(parent, name, at, size);
        rect.node().addComponent<UiImage>();
        return rect;
    }
    LayoutRect& labelOn(PressProbe& probe) {
        LayoutRect& rect = box(probe.button->node(), "label", {10, 10}, {100, 50});
        rect.node().addComponent<TextLabel>().setText("Play");
        return rect;
    }
    // The handlers hold a reference to the probe, so it must stay at the same address, and stay
    // alive, for as long as its button can receive events.
    void count(PressProbe& probe) {
        probe.button->onPressDown.add([&probe] { ++probe.downs; });
        probe.button->onClick.add([&probe] { ++probe.clicks; });
    }
    // Down and up come from the same pointer at the same point, with no frame stepped between
    // them, which is the shortest sequence that makes a click.
    void tap(Vec2 at, int pointer = 0) {
        ui.input().handle(PointerEvent{PointerPhase::Down, at, pointer});
        ui.input().handle(PointerEvent{PointerPhase::Up, at, pointer});
    }
    UiGroup& groupOn(LayoutRect& rect) { return rect.node().addComponent<UiGroup>(); }

    void SetUp() override {
        count(background);
        count(play);
        ui.updateLayout();
    }
};

TEST_F(InputRouting, TheTopmostGraphicUnderThePointerTakesIt) {
    struct Case {
        const char* where;
        Vec2 at;
        int playClicks;
        int backgroundClicks;
    };
    const Case cases[] = {
        {"on the play button's label: bubbles up to the button", {230, 230}, 1, 0},
        {"on the play button itself", {290, 290}, 1, 0},
        {"on the cover over the button: the cover blocks it", {350, 250}, 0, 0},
        {"on the panel beside the button: the panel blocks the background", {500, 500}, 0, 0},
        {"on the bare background", {900, 1500}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Both counters restart for each case, so the table can state absolute numbers.
        play.clicks = background.clicks = 0;
        tap(c.at);
        EXPECT_EQ(play.clicks, c.playClicks);
        EXPECT_EQ(background.clicks, c.backgroundClicks);
    }
    // The hit test returns the graphic itself, here the label, although the click at this point
    // went to the button above it in the tree.
    EXPECT_EQ(ui.input().hitTest({230, 230}), label.node().getComponent<Graphic>());
}

TEST_F(InputRouting, GroupsLetThePointerThroughOrSilenceTheirButtons) {
    // Nothing resets the counters in this test, so each expectation is a running total: background
    // stays at 1 after the first tap, while play goes from 0 to 1 and then 2.
    UiGroup& panelGroup = groupOn(panel);

    panelGroup.setBlocksInput(false);
    tap({250, 250});
    EXPECT_EQ(play.clicks, 0) << "a group that does not block input hides its widgets from the pointer";
    EXPECT_EQ(background.clicks, 1) << "the pointer goes through to what lies under it";

    panelGroup.setBlocksInput(true);
    panelGroup.setInteractable(false);
    tap({250, 250});
    EXPECT_EQ(play.clicks, 0) << "a non-interactable group's buttons do not react";
    EXPECT_EQ(play.downs, 0);
    EXPECT_EQ(background.clicks, 1) << "but they still block the pointer";
    EXPECT_EQ(play.button->state(), SelectionState::Disabled);

    panelGroup.setInteractable(true);
    play.button->setInteractable(false);
    tap({250, 250});
    EXPECT_EQ(play.clicks, 0) << "nor does a button switched off itself";
    play.button->setInteractable(true);
    play.button->node().setActive(false);
    tap({250, 250});
    EXPECT_EQ(background.clicks, 1) << "a hidden button is not there; the panel still blocks";
    play.button->node().setActive(true);
    tap({250, 250});
    EXPECT_EQ(play.clicks, 1);

    // Both switches are set to refuse input before the group is disabled, so the click that
    // follows shows that neither is applied any more.
    panelGroup.setInteractable(false);
    panelGroup.setBlocksInput(false);
    panelGroup.setEnabled(false);
    tap({250, 250});
    EXPECT_EQ(play.clicks, 2) << "a group switched off has no effect";
}

TEST_F(InputRouting, PressDownAndClickFollowThePointer) {
    const Vec2 onPlay{250, 250};
    ui.input().handle(PointerEvent{PointerPhase::Down, onPlay, 0});
    EXPECT_EQ(play.downs, 1) << "press-down comes with the pointer going down";
    EXPECT_EQ(play.clicks, 0);
    EXPECT_EQ(play.button->state(), SelectionState::Pressed);
    // The pointer moves out while still down. The button keeps no pressed look, and the later
    // release over the background must not count as a click there, because the press did not begin
    // on it.
    ui.input().handle(PointerEvent{PointerPhase::Move, {900, 1500}, 0});
    EXPECT_EQ(play.button->state(), SelectionState::Normal) << "no longer shown pressed once the pointer leaves";
    ui.input().handle(PointerEvent{PointerPhase::Up, {900, 1500}, 0});
    EXPECT_EQ(play.clicks, 0) << "released elsewhere: no click";
    EXPECT_EQ(background.clicks, 0) << "nor on what it was released over";

    ui.input().handle(PointerEvent{PointerPhase::Move, onPlay, 0});
    EXPECT_EQ(play.button->state(), SelectionState::Highlighted) << "the mouse hovers";
    EXPECT_EQ(play.button->targetGraphic()->tint(), play.button->tints.highlighted);

    // Two fingers at once: each pointer keeps its own press.
    ui.input().handle(PointerEvent{PointerPhase::Down, onPlay, 1});
    // Pointer 2 presses and releases while pointer 1 is still down. If the router kept a single
    // press for all pointers, this would overwrite the one on play and its click would be lost.
    ui.input().handle(PointerEvent{PointerPhase::Down, {900, 1500}, 2});
    ui.input().handle(PointerEvent{PointerPhase::Up, {900, 1500}, 2});
    ui.input().handle(PointerEvent{PointerPhase::Up, onPlay, 1});
    EXPECT_EQ(play.clicks, 1);
    EXPECT_EQ(background.clicks, 1);
}

TEST_F(InputRouting, OverlaysComeBeforeCameraSpaceCanvases) {
    // The world canvas is created last and its button fills the same area, so creation order alone
    // would not explain why the overlay gets the first tap.
    Canvas& world = createCanvas(*engine.activeScene(), "World", CanvasMode::CameraSpace);
    PressProbe worldButton = button(world.node(), "button", {0, 0}, {1080, 1920});
    count(worldButton);
    ui.updateLayout();
    tap({900, 1500});
    EXPECT_EQ(background.clicks, 1);
    EXPECT_EQ(worldButton.clicks, 0);
    // The group sits on the overlay's root, so it opens the whole overlay to the pointer, not just
    // one panel.
    groupOn(*canvas.node().getComponent<LayoutRect>()).setBlocksInput(false);
    tap({900, 1500});
    EXPECT_EQ(worldButton.clicks, 1) << "an overlay that lets input through uncovers the camera-space UI";
    engine.destroy(world.node());
    stepFrames(1);
    // The overlay's group still lets input through, so with the world canvas destroyed no graphic
    // is left to hit at this point.
    EXPECT_EQ(ui.input().hitTest({900, 1500}), nullptr) << "over no UI: the pointer is the 3D scene's";
}

TEST_F(InputRouting, MasksCutWhereChildrenCatchThePointer) {
    panel.node().addComponent<RectMask>();
    // The image spans 650 to 850 on both axes and the panel's mask ends at 700. So (750, 750) is
    // inside the image but cut away, while (680, 680) is inside both.
    LayoutRect& outside = imageBox(panel.node(), "outside", {550, 550}, {200, 200});
    EXPECT_EQ(ui.input().hitTest({750, 750}), background.button->node().getComponent<Graphic>())
        << "the part outside the panel's mask is not hit";
    EXPECT_EQ(ui.input().hitTest({680, 680}), outside.node().getComponent<Graphic>());
}

TEST_F(InputRouting, ATapSaysWhatItCameToAndOnlyATapThatReachesTheNodeIsSent) {
    label.node().getComponent<TextLabel>()->raycastTarget = false;  // as the game's captions are
    // A cover that would take the tap itself, were it sent.
    PressProbe coverProbe{&cover.node().addComponent<Button>()};
    count(coverProbe);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* path;
        const char* said;
    };
    // The cases share one screen and run in order, each starting from what the last one left. The
    // cover stays moved off for the plain caption case, and the final case has to show the panel
    // again after "hidden" switched it off.
    const Case cases[] = {
        {"the cover lies over the button's middle", [] {}, "UI/panel/play", "covered by UI/cover"},
        {"the cover moved off",
         [&] {
             cover.setAnchoredPosition({800, 800});
         },
         "UI/panel/play", "hit"},
        {"a tap on the caption is a tap on its button", [] {}, "UI/panel/play/label", "hit"},
        {"the cover over the whole button",
         [&] {
             cover.setAnchoredPosition({150, 100});
         },
         "UI/panel/play/label", "covered by UI/cover"},
        {"no such node", [] {}, "UI/panel/missing", "not found"},
        {"hidden",
         [&] {
             cover.setAnchoredPosition({800, 800}), panel.node().setActive(false);
         },
         "UI/panel/play", "not shown"},
        {"presses held", [&] { panel.node().setActive(true), ui.input().holdPresses(1.0); }, "UI/panel/play",
         "held: the screen has just come up"},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Clicks are not reset between cases, so each case is judged by the difference from this
        // count.
        const int clicksBefore = play.clicks;
        const TapResult tapped = ui.tap(c.path);
        const bool hit = std::string_view(c.said) == "hit";
        EXPECT_EQ(tapped.describe(), c.said) << c.name;
        EXPECT_EQ(tapped.hit(), hit) << c.name;
        EXPECT_EQ(play.clicks - clicksBefore, hit ? 1 : 0) << c.name;
        EXPECT_EQ(play.downs, play.clicks) << c.name << ": only a tap that reaches the button presses it";
        EXPECT_EQ(coverProbe.downs + background.downs, 0) << c.name << ": a tap that cannot reach the node is not sent";
        EXPECT_EQ(play.button->state(), SelectionState::Normal) << c.name << ": the synthetic pointer leaves nothing hovered";
    }
}

TEST_F(InputRouting, PlatformPointerEventsAreRoutedEachFrame) {
    Input input;
    engine.setService<Input>(&input);
    engine.addTickInput(&input);
    input.beginFrame();
    // Both events are queued before the frame is stepped, so a single tick has to deliver the
    // press and the release in order.
    input.injectPointer({PointerPhase::Down, {250, 250}, 0});
    input.injectPointer({PointerPhase::Up, {250, 250}, 0});
    stepFrames(1);
    EXPECT_EQ(play.clicks, 1) << "a tap shorter than a frame still clicks";
    input.beginFrame();
    stepFrames(1);
    EXPECT_EQ(play.clicks, 1) << "events are routed once";
    // The engine holds plain pointers to this local Input, so both registrations are removed
    // before it goes out of scope. The checks above are EXPECTs, which do not return early, so
    // this is reached even when one fails.
    engine.removeTickInput(&input);
    engine.setService<Input>(nullptr);
}

TEST_F(InputRouting, AClickHandlerMayHideOrDestroyTheButton) {
    // This handler runs beside the counting one from SetUp and hides the button's own parent while
    // its click is still being delivered.
    play.button->onClick.add([this] { panel.node().setActive(false); });
    tap({250, 250});
    EXPECT_EQ(play.clicks, 1);
    tap({250, 250});
    EXPECT_EQ(background.clicks, 1) << "the hidden panel no longer blocks";
    panel.node().setActive(true);
    play.button->onPressDown.add([this] { engine.destroy(panel.node()); });
    ui.input().handle(PointerEvent{PointerPhase::Down, {250, 250}, 0});
    // The frame lets the destruction finish while pointer 0 is still down, so the release arrives
    // for a press whose button no longer exists.
    stepFrames(1);
    ui.input().handle(PointerEvent{PointerPhase::Up, {250, 250}, 0});
    EXPECT_EQ(play.clicks, 1) << "a destroyed button is not clicked";
}

}  // namespace
}  // namespace engine
