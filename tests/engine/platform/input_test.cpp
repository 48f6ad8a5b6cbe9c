/*
 * Drives an Input by hand, with injected keys, pointer events and scrolls, and checks which state
 * belongs to one frame and which outlives it. beginFrame() is the boundary: the tests inject,
 * query, call it and query again, so the order of these calls is what is being tested. Two table
 * tests follow that need no Input: key names looked up in both directions, and window coordinates
 * turned into framebuffer pixels.
 */
#include "engine/platform/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Each test starts with a frame already begun, so whatever it injects first counts as that
    // frame's input.
    void SetUp() override { input.beginFrame(); }
    Input input;
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndHeldStateStays) {
    input.injectKey(Key::Space, true);
    EXPECT_TRUE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.keyPressed(Key::Space));
    EXPECT_FALSE(input.keyReleased(Key::Space));
    EXPECT_FALSE(input.keyDown(Key::Enter));

    input.beginFrame();
    input.injectKey(Key::Space, true);  // key repeat is not a new press
    EXPECT_TRUE(input.keyDown(Key::Space));
    EXPECT_FALSE(input.keyPressed(Key::Space));

    input.beginFrame();
    input.injectKey(Key::Space, false);
    EXPECT_FALSE(input.keyDown(Key::Space));
    EXPECT_TRUE(input.keyReleased(Key::Space));

    input.beginFrame();
    EXPECT_FALSE(input.keyReleased(Key::Space));
}

TEST_F(InputTest, TapWithinOneFrameIsBothPressedAndReleased) {
    input.injectPointer({PointerPhase::Down, {10.0f, 20.0f}});
    // The edges are kept apart from the held state: both survive until the next beginFrame(),
    // while pointerDown() follows the last event and is already false. The position also follows
    // the last event, (12, 21) and not (10, 20).
    input.injectPointer({PointerPhase::Up, {12.0f, 21.0f}});
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FALSE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(12.0f, 21.0f));
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_EQ(input.pointerEvents()[0].phase, PointerPhase::Down);
    EXPECT_EQ(input.pointerEvents()[1].phase, PointerPhase::Up);

    input.beginFrame();
    EXPECT_FALSE(input.pointerPressed());
    EXPECT_FALSE(input.pointerReleased());
    EXPECT_TRUE(input.pointerEvents().empty());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(12.0f, 21.0f));
}

TEST_F(InputTest, PointerHeldAcrossFramesAndMovesUpdatePosition) {
    input.injectPointer({PointerPhase::Down, {5.0f, 5.0f}});
    input.beginFrame();
    input.injectPointer({PointerPhase::Move, {50.0f, 60.0f}});
    EXPECT_TRUE(input.pointerDown());
    EXPECT_FALSE(input.pointerPressed());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(50.0f, 60.0f));
}

TEST_F(InputTest, SecondaryPointersOnlyAppearInTheEventList) {
    // The trailing 1 is the pointer id. Events that leave it out move the main pointer, whose
    // position stays at zero here.
    input.injectPointer({PointerPhase::Down, {100.0f, 100.0f}, 1});
    EXPECT_FALSE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(0.0f));
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    EXPECT_EQ(input.pointerEvents()[0].pointerId, 1);
}

TEST_F(InputTest, ScrollWheelAxisSumsTheFrameAndResets) {
    EXPECT_EQ(input.axis("Mouse ScrollWheel"), 0.0f);
    input.injectScroll(1.0f);
    input.injectScroll(0.5f);
    EXPECT_EQ(input.axis("Mouse ScrollWheel"), 1.5f);
    input.beginFrame();
    input.injectScroll(-1.0f);
    // The sum starts afresh each frame: had the earlier 1.5 been carried over, this would read
    // 0.5. The constant must name the same axis as the literal used above.
    EXPECT_EQ(input.axis(Input::scrollWheelAxis), -1.0f);
    input.beginFrame();
    EXPECT_EQ(input.axis(Input::scrollWheelAxis), 0.0f);
}

TEST(KeyNames, EveryKeyGoesByItsKeyboardNameAndNoOtherTextNamesOne) {
    const std::pair<Key, std::string_view> keys[] = {{Key::Space, "Space"}, {Key::Enter, "Enter"}, {Key::Escape, "Escape"},
                                                     {Key::F11, "F11"},     {Key::Left, "Left"},   {Key::Right, "Right"},
                                                     {Key::Up, "Up"},       {Key::Down, "Down"}};
    // Ties the table to the enum's size, so a key added without a row here stops the build.
    static_assert(std::size(keys) == keyCount, "every key has a name");
    for (const auto& [key, name] : keys) {
        EXPECT_EQ(keyName(key), name);
        EXPECT_EQ(keyNamed(name), key) << name;
    }
    // The match is exact: other case, a trailing space, an alias and empty text all find no key.
    for (std::string_view other : {"", "left", "F1", "Esc", "Space ", "Return"}) EXPECT_EQ(keyNamed(other), std::nullopt) << other;
}

TEST(WindowToFramebufferPixels, FlipsYAndScalesToPixels) {
    struct Case {
        glm::vec2 cursor;
        glm::ivec2 window;
        glm::ivec2 framebuffer;
        glm::vec2 expected;
    };
    // The cursor's y counts down from the top and the result's y up from the bottom. In the
    // high-DPI row y is (960 - 160) * 2 = 1600 and x is 100 * 2 = 200. The minimised row has no
    // size to divide by and must still give zero.
    const Case cases[] = {
        {{0.0f, 0.0f}, {540, 960}, {540, 960}, {0.0f, 960.0f}},           // top-left corner
        {{0.0f, 960.0f}, {540, 960}, {540, 960}, {0.0f, 0.0f}},           // bottom-left corner
        {{270.0f, 480.0f}, {540, 960}, {540, 960}, {270.0f, 480.0f}},     // centre
        {{100.0f, 160.0f}, {540, 960}, {1080, 1920}, {200.0f, 1600.0f}},  // high-DPI, scale 2
        {{10.0f, 10.0f}, {0, 0}, {0, 0}, {0.0f, 0.0f}},                   // minimised
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowToFramebufferPixels(c.cursor, c.window, c.framebuffer), c.expected) << "cursor " << c.cursor.x << "," << c.cursor.y;
    }
}

}  // namespace
}  // namespace engine
