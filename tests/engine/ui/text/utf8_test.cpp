/*
 * Checks decodeUtf8 in two ways. A table compares the result for a whole string with the expected
 * code points, covering valid sequences, malformed ones and sequences cut short. A separate loop
 * drives the overload that takes an offset, which has to move that offset forward on each call.
 */
#include "engine/ui/text/utf8.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class Utf8DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, DecodesToExpectedCodePoints) { EXPECT_EQ(decodeUtf8(GetParam().bytes), GetParam().expected); }

constexpr char32_t R = kReplacementCharacter;

// A bad byte costs one replacement, and decoding resumes at the next byte. In E0 80 AF, 80 may not
// follow E0, so E0 is replaced alone and the two strays after it make three.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8DecodeTest,
    testing::Values(
        DecodeCase{"Empty", "", U""}, DecodeCase{"Ascii", "Pay $40", U"Pay $40"}, DecodeCase{"TwoBytes", "caf\xC3\xA9", U"caf\u00E9"},
        DecodeCase{"ThreeBytes", "\xE2\x98\x91 done", U"\u2611 done"}, DecodeCase{"FourBytes", "\xF0\x9F\x8D\x95", U"\U0001F355"},
        DecodeCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"}, DecodeCase{"LastBeforeSurrogates", "\xED\x9F\xBF", U"\uD7FF"},
        DecodeCase{"StrayContinuation", "a\x80z", {U'a', R, U'z'}}, DecodeCase{"InvalidLeadBytes", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
        DecodeCase{"OverlongTwoBytes", "\xC0\xAF", {R, R}}, DecodeCase{"OverlongThreeBytes", "\xE0\x80\xAF", {R, R, R}},
        DecodeCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", {R, R, R, R}}, DecodeCase{"Surrogate", "\xED\xA0\x80", {R, R, R}},
        DecodeCase{"AboveUnicode", "\xF4\x90\x80\x80", {R, R, R, R}},
        // A sequence cut short is one replacement, and the byte that cut it is kept.
        DecodeCase{"TruncatedThenAscii", "\xE2\x98z", {R, U'z'}}, DecodeCase{"TruncatedAtEnd", "ok\xF0\x9F\x8D", {U'o', U'k', R}},
        DecodeCase{"TruncatedByLeadByte", "\xE2\xC3\xA9", {R, U'\u00E9'}},
        DecodeCase{"NulIsKept", std::string("a\0b", 3), {U'a', U'\0', U'b'}}),
    [](const testing::TestParamInfo<DecodeCase>& c) { return c.param.name; });

TEST(Utf8Decode, StepwiseDecodingAlwaysAdvances) {
    // F0 9F is cut by E2 and gives one replacement (offset 2), E2 98 91 gives U+2611 (offset 5),
    // and the lone C3 at the end gives another replacement (offset 6).
    const std::string bytes = "\xF0\x9F\xE2\x98\x91\xC3";
    std::size_t offset = 0;
    std::u32string seen;
    while (offset < bytes.size()) {
        const std::size_t before = offset;
        seen += decodeUtf8(bytes, offset);
        // An ASSERT rather than an EXPECT: a decoder that stood still would otherwise keep this
        // loop running forever.
        ASSERT_GT(offset, before);
    }
    EXPECT_EQ(seen, (std::u32string{R, U'\u2611', R}));
}

}  // namespace
}  // namespace engine
