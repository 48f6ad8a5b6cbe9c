#include <gtest/gtest.h>

#include "app/frame_clock.h"

namespace {

TEST(FrameTimes, MedianCoversTheWholeRunToATenthOfAMillisecond) {
    FrameTimes times;
    EXPECT_EQ(times.median(), 0.0);
    EXPECT_EQ(times.worst(), 0.0);
    // A long, quick stretch, then a slow one as long as a minute at 60 fps: the median stays
    // with the majority.
    for (int i = 0; i < 7000; ++i) times.add(4.93);
    for (int i = 0; i < 3600; ++i) times.add(31.0);
    EXPECT_EQ(times.count(), 10600u);
    EXPECT_NEAR(times.median(), 4.93, 0.1);
    EXPECT_DOUBLE_EQ(times.worst(), 31.0);
}

TEST(FrameTimes, FramesPastTheLastStepKeepTheirWorstExactly) {
    FrameTimes times;
    times.add(1.0);
    times.add(900.0);  // a start-up frame
    times.add(2.0);
    EXPECT_NEAR(times.median(), 2.0, 0.1);
    EXPECT_DOUBLE_EQ(times.worst(), 900.0);
}

}  // namespace
