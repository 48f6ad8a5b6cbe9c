// The screen's class and orientation, and its re-classification when the screen changes size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "game/responsive/ResponsiveRectTransform.h"
#include "tests/game/responsive/responsive_fixture.h"

namespace {

using Aspect = ResponsiveMain::AspectRatioType;
using Orientation = ResponsiveMain::OrientationType;

TEST(Classification, ByOrientationAndTheShortSideOverTheLongOne) {
    struct Case {
        int width, height;
        Orientation orientation;
        Aspect aspect;
    };
    // The ratios are 1080/2340 = 0.46, 1080/1920 = 0.56, 1600/2560 = 0.625 and 1536/2048 = 0.75.
    // The 7:10, 3:5 and 1:2 rows lie on the edges between classes: 0.5 belongs to aspect169, while
    // 0.6 and 0.7 both belong to aspect32_1610. A change of comparison or of float rounding shows
    // up there first.
    const Case cases[] = {
        {1080, 2340, Orientation::portrait, Aspect::aspect1959},    {2340, 1080, Orientation::landscape, Aspect::aspect1959},
        {1080, 1920, Orientation::portrait, Aspect::aspect169},     {1920, 1080, Orientation::landscape, Aspect::aspect169},
        {1600, 2560, Orientation::portrait, Aspect::aspect32_1610}, {1280, 800, Orientation::landscape, Aspect::aspect32_1610},
        {1536, 2048, Orientation::portrait, Aspect::aspect43},      {2048, 1536, Orientation::landscape, Aspect::aspect43},
        {1400, 2000, Orientation::portrait, Aspect::aspect32_1610},  // exactly 7:10, stored just under 0.7
        {768, 1280, Orientation::portrait, Aspect::aspect32_1610},   // exactly 3:5, stored just over 0.6
        {1000, 2000, Orientation::portrait, Aspect::aspect169},      // exactly 1:2
        {900, 900, Orientation::portrait, Aspect::aspect43},         // square: portrait, r = 1
    };
    for (const Case& c : cases) {
        const glm::ivec2 size{c.width, c.height};
        EXPECT_EQ(ResponsiveMain::orientationOf(size), c.orientation) << c.width << "x" << c.height;
        EXPECT_EQ(ResponsiveMain::aspectRatioOf(size, c.orientation), c.aspect) << c.width << "x" << c.height;
    }
}

// Counts how often it applies its values.
class CountingRect : public ResponsiveRectTransform {
public:
    int applied = 0;
    void UpdateUI() override {
        ++applied;
        ResponsiveRectTransform::UpdateUI();
    }
};

class Reclassification : public ResponsiveFixture {
protected:
    std::vector<CountingRect*> rects;
    void makeRects(int count) {
        for (int i = 0; i < count; ++i) {
            // Names restart at rect0 on each call, so two calls give two nodes called rect0. The
            // tests reach the components through rects, never by name.
            engine::SceneNode& node = engine.activeScene()->createNode("rect" + std::to_string(i));
            // The layout rectangle goes on first, because a responsive rectangle that finds none
            // on its node logs a message and applies nothing.
            node.addComponent<engine::LayoutRect>();
            rects.push_back(&node.addComponent<CountingRect>());
        }
    }
    std::vector<int> applied() const {
        std::vector<int> counts;
        for (const CountingRect* r : rects) counts.push_back(r->applied);
        return counts;
    }
    int updateUiLines() const {
        int lines = 0;
        // logIndex gives -1 when nothing is found; searching again from one past the last hit
        // keeps the same line from being counted twice.
        for (int at = logIndex("update ui"); at >= 0; at = logIndex("update ui", at + 1)) ++lines;
        return lines;
    }
};

TEST_F(Reclassification, TheFirstComponentClassifiesAndEachAppliesOncePerChangeOfSize) {
    makeRects(1);
    EXPECT_EQ(ResponsiveMain::_aspectRatio, Aspect::aspect169);
    // The first component finds the screen unclassified, so it classifies it and applies at once.
    // Those added later find the class already set and wait for their first frame.
    EXPECT_EQ(rects[0]->applied, 1) << "the first one applies at its creation";
    makeRects(199);
    stepFrames(1);
    EXPECT_EQ(applied(), std::vector<int>(200, 1)) << "the later ones in their first frame";
    stepFrames(5);
    EXPECT_EQ(applied(), std::vector<int>(200, 1)) << "nothing while the screen keeps its size";

    struct Change {
        glm::ivec2 size;
        Orientation orientation;
        Aspect aspect;
    };
    int changes = 0;
    for (const Change& c :
         {Change{{1920, 1080}, Orientation::landscape, Aspect::aspect169}, Change{{2048, 1536}, Orientation::landscape, Aspect::aspect43},
          Change{{1080, 2340}, Orientation::portrait, Aspect::aspect1959}}) {
        // The first change only turns the screen, with the class still aspect169, so a new
        // orientation alone must make each component apply again.
        screen.setSize(c.size);
        stepFrames(3);
        ++changes;
        EXPECT_EQ(ResponsiveMain::_orientation, c.orientation);
        EXPECT_EQ(ResponsiveMain::_aspectRatio, c.aspect);
        // After the third change each count is 4: one at the start and one per change. If each
        // component announced the change to all, a single resize would add up to 200.
        EXPECT_EQ(applied(), std::vector<int>(200, 1 + changes)) << "once each, not once per component";
        // The first classification writes no such line, or this count would be one higher.
        EXPECT_EQ(updateUiLines(), changes);
    }
}

TEST_F(Reclassification, AClassificationSurvivesTheEngineButAResetStartsAfresh) {
    makeRects(1);
    ASSERT_NE(ResponsiveMain::_aspectRatio, Aspect::none);
    // The classification lives in static members, which outlast any one engine in the process.
    // That is why the fixture resets it both before and after each test.
    ResponsiveMain::resetClassification();
    EXPECT_EQ(ResponsiveMain::_aspectRatio, Aspect::none);
    EXPECT_EQ(ResponsiveMain::_orientation, Orientation::portrait);
    EXPECT_EQ(ResponsiveMain::_deviceType, 1) << "a Linux or browser build is handheld";
    EXPECT_EQ(ResponsiveMain::_iOSDevice, ResponsiveMain::IOSDeviceType::none);
}

}  // namespace
