/*
 * Checks parseFloat and formatFloat as a pair. Tables fix which texts are numbers, what they read
 * as and how values are written; a long run over random bit patterns then shows that reading
 * undoes writing exactly. Parsing is strict: the whole text must be one decimal number that a
 * float can hold, and any other text gives nullopt.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/number_text.h"
#include "engine/core/random.h"

namespace {

struct ParseCase {
    const char* text;
    std::optional<float> expected;
};

TEST(NumberText, ParsesWholeDecimalsAndRejectsEverythingElse) {
    // Three rows mark the edges of the range: 3.4e38 is just under the largest float, 1e39 is over
    // it, and 1e-99 is refused instead of being read as zero. 16777217 is 2^24 + 1, halfway
    // between two floats, and goes to the even one.
    const ParseCase cases[] = {
        {"0", 0.0f},
        {"1", 1.0f},
        {"-0.5", -0.5f},
        {".25", 0.25f},
        {"3.", 3.0f},
        {"2e-3", 0.002f},
        {"1.5E+2", 150.0f},
        {"007", 7.0f},
        {"16777217", 16777216.0f},  // rounds to nearest, like from_chars
        {"3.4e38", 3.4e38f},
        {"1e-40", 1e-40f},  // a subnormal is still a reading
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"e5", std::nullopt},
        {"--1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e39", std::nullopt},
        {"1e-99", std::nullopt},
        {"12px", std::nullopt},
        {"0.0000000000000000000000000000000000000000000000000000000000001", std::nullopt},  // too long
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(engine::parseFloat(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(NumberText, ReadsOnlyTheViewNotWhatFollowsIt) {
    const std::string text = "12.5xyz";
    // The view ends after "12.5", but its memory runs on into "xyz". A parser that looked for a
    // terminating NUL would read those letters and refuse the text.
    EXPECT_EQ(engine::parseFloat(std::string_view(text).substr(0, 4)), 12.5f);
}

TEST(NumberText, FormatsTheShortestTextThatReadsBackExactly) {
    // Zero keeps its sign, and the exponent form appears where it is shorter, as in 1e-05 against
    // 0.00001.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {1e-5f, "1e-05"},
        {123456.0f, "123456"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235e+38"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(engine::formatFloat(value), text);
}

TEST(NumberText, EveryFiniteFloatSurvivesARoundTripBitForBit) {
    // A fixed seed, so a failure comes back with the same value on the next run.
    engine::Random random(11);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, not random numbers, so that tiny, huge, negative and subnormal values all
        // turn up. Patterns for infinity and NaN are skipped, since parseFloat refuses their
        // texts.
        const float value = std::bit_cast<float>(random.nextU32());
        if (!std::isfinite(value)) continue;
        const std::optional<float> back = engine::parseFloat(engine::formatFloat(value));
        ASSERT_TRUE(back.has_value()) << engine::formatFloat(value);
        // Compares bits because == would take -0 and 0 as equal and hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << engine::formatFloat(value);
    }
}

}  // namespace
