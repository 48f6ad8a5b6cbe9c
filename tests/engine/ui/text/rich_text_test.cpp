/*
 * Checks the parser that turns text with bold, colour and size tags into clean text plus runs of
 * one style each. Each case gives the markup and the runs expected from it, and runsOf turns the
 * parser's byte offsets into strings so that the two can be compared. Tags nest, with the
 * innermost value in force, and anything that is not a valid tag stays in the text. Plain text and
 * the colour parser are tested on their own at the end.
 */
#include "engine/ui/text/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

const glm::vec4 kRed{1, 0, 0, 1};
// Colours are compared exactly, so these use the division by 255 that the expected values rest on.
// Writing 0.5 would fail, as 128 / 255 is about 0.502.
const glm::vec4 kGreen{0, 128.0f / 255.0f, 0, 1};
const glm::vec4 kPurple{128.0f / 255.0f, 0, 128.0f / 255.0f, 1};

// A run as the test reads it: its text instead of byte offsets.
struct ExpectedRun {
    std::string text;
    std::optional<glm::vec4> colour;
    bool bold = false;
    std::optional<float> size;

    // An unset colour or size differs from a set one, whatever its value, so a run that merely
    // inherits the default must leave them empty.
    bool operator==(const ExpectedRun&) const = default;
};

// Lets GoogleTest print readable runs when a comparison fails, leaving out whatever is not set.
std::ostream& operator<<(std::ostream& out, const ExpectedRun& run) {
    out << '"' << run.text << '"';
    if (run.colour) out << " colour(" << run.colour->r << ',' << run.colour->g << ',' << run.colour->b << ',' << run.colour->a << ')';
    if (run.bold) out << " bold";
    if (run.size) out << " size " << *run.size;
    return out;
}

std::vector<ExpectedRun> runsOf(const RichText& parsed) {
    std::vector<ExpectedRun> runs;
    for (const TextRun& run : parsed.runs) {
        // A run covers the bytes from begin up to but not including end, counted in the text
        // without tags. For "<b>a</b>b" the text is "ab" and the runs are 0 to 1 and 1 to 2.
        runs.push_back({parsed.text.substr(run.begin, run.end - run.begin), run.colour, run.bold, run.size});
    }
    return runs;
}

struct ParseCase {
    const char* name;
    std::string markup;
    std::vector<ExpectedRun> expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

// Two tables feed this class, one with tags that take effect and one with input that stays
// visible. In the second, a closing tag counts only if it matches the innermost open tag: in
// "<b><color=red>x</b>y</color>" the </b> comes while the colour is open, so it stays as text and
// bold runs to the end.
class RichTextParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParseTest, GivesExpectedRuns) {
    const RichText parsed = parseRichText(GetParam().markup);
    EXPECT_EQ(runsOf(parsed), GetParam().expected);

    std::string joined;
    // The runs joined together must give the whole text, so no byte may fall between runs or
    // belong to two of them.
    for (const ExpectedRun& run : GetParam().expected) joined += run.text;
    EXPECT_EQ(parsed.text, joined);
}

// In "7<size=50>pts</size>" the text becomes "7pts", with bytes 0 to 1 unstyled and 1 to 4 at size
// 50. Closing a tag brings back the value outside it, so in the nested colour case c is red again
// after the purple b. Tags that enclose no text leave no run, and tags left open last to the end
// of the text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParseTest,
    testing::Values(
        ParseCase{"PlainText", "Pay $40", {{"Pay $40"}}}, ParseCase{"Empty", "", {}}, ParseCase{"OnlyTags", "<b></b>", {}},
        ParseCase{"ColourName", "<color=red>Failed to report score</color>", {{"Failed to report score", kRed}}},
        ParseCase{"NestedBoldColour",
                  "<b><color=green>State change from </color>home_Scr<color=green> to </color>store_Scr</b>",
                  {{"State change from ", kGreen, true}, {"home_Scr", {}, true}, {" to ", kGreen, true}, {"store_Scr", {}, true}}},
        ParseCase{"PointsWithSmallSuffix", "7<size=50>pts</size>", {{"7"}, {"pts", {}, false, 50.0f}}},
        ParseCase{"DecimalSize", "<size=12.5>a</size>", {{"a", {}, false, 12.5f}}},
        ParseCase{"InnerColourWins", "<color=red>a<color=purple>b</color>c</color>", {{"a", kRed}, {"b", kPurple}, {"c", kRed}}},
        ParseCase{"CaseInsensitive", "<B><COLOR=Red>x</COLOR></B>", {{"x", kRed, true}}},
        ParseCase{"HexColour", "<color=#ff0000>x</color>", {{"x", kRed}}},
        ParseCase{"HexColourWithAlpha", "<color=#00FF0080>x</color>", {{"x", glm::vec4(0, 1, 0, 128.0f / 255.0f)}}},
        ParseCase{"ResponsiveLogLine",
                  "<b><color=purple>Responsive:</color> There is not text in this object</b>",
                  {{"Responsive:", kPurple, true}, {" There is not text in this object", {}, true}}},
        ParseCase{"UnclosedTagsRunToTheEnd", "<b>bold <size=20>big", {{"bold ", {}, true}, {"big", {}, true, 20.0f}}}),
    [](const testing::TestParamInfo<ParseCase>& c) { return c.param.name; });

// Whatever is not a well-formed, known tag stays on screen as typed.
INSTANTIATE_TEST_SUITE_P(ShownAsText, RichTextParseTest,
                         testing::Values(ParseCase{"UnknownTag", "<i>x</i>", {{"<i>x</i>"}}},
                                         ParseCase{"UnknownColourName", "<color=chartreuse>x</color>", {{"<color=chartreuse>x</color>"}}},
                                         ParseCase{"ShortHex", "<color=#f00>x", {{"<color=#f00>x"}}},
                                         ParseCase{"BadHexDigit", "<color=#ff00zz>x", {{"<color=#ff00zz>x"}}},
                                         ParseCase{"EmptyColour", "<color=>x", {{"<color=>x"}}},
                                         ParseCase{"SizeNotNumber", "<size=big>x</size>", {{"<size=big>x</size>"}}},
                                         ParseCase{"SizeNegative", "<size=-5>x", {{"<size=-5>x"}}},
                                         ParseCase{"SizeZero", "<size=0>x", {{"<size=0>x"}}},
                                         ParseCase{"SizeAbsurd", "<size=5000>x", {{"<size=5000>x"}}},
                                         ParseCase{"SizeHuge", "<size=99999999999999999999>x", {{"<size=99999999999999999999>x"}}},
                                         ParseCase{"SizeTrailingDot", "<size=5.>x", {{"<size=5.>x"}}},
                                         ParseCase{"SpaceInTag", "<color = red>x", {{"<color = red>x"}}},
                                         ParseCase{"LoneBracket", "a < b", {{"a < b"}}}, ParseCase{"UnterminatedTag", "x <b", {{"x <b"}}},
                                         ParseCase{"EmptyTag", "<>", {{"<>"}}}, ParseCase{"StrayClosingTag", "a</b>", {{"a</b>"}}},
                                         ParseCase{"BracketBeforeTag", "<<b>x</b>", {{"<"}, {"x", {}, true}}},
                                         ParseCase{"TagsClosedOutOfOrder", "<b><color=red>x</b>y</color>", {{"x</b>y", kRed, true}}}),
                         [](const testing::TestParamInfo<ParseCase>& c) { return c.param.name; });

TEST(RichTextParse, AdjacentRunsOfOneStyleMerge) {
    const RichText parsed = parseRichText("<b>a</b><b>b</b>");
    // Without merging there would be two bold runs, 0 to 1 and 1 to 2. Only the style counts, not
    // which pair of tags it came from.
    ASSERT_EQ(parsed.runs.size(), 1u);
    EXPECT_EQ(parsed.text, "ab");
    EXPECT_TRUE(parsed.runs[0].bold);
}

TEST(RichTextParse, PlainTextKeepsMarkupAsTyped) {
    // Skips the parser, so all eight characters stay and form one unstyled run.
    const RichText plain = plainText("<b>x</b>");
    EXPECT_EQ(plain.text, "<b>x</b>");
    ASSERT_EQ(plain.runs.size(), 1u);
    EXPECT_FALSE(plain.runs[0].bold);
}

struct ColourCase {
    const char* value;
    // nullopt means the value is no colour, which is not the same as a transparent one.
    std::optional<glm::vec4> expected;
};

TEST(TextColour, NamesAndHex) {
    // Hex values need exactly six or eight digits, so the five of "#12345" are refused. The last
    // two of eight are the alpha: "#FFFFFF00" is a valid colour with alpha 0.
    const ColourCase cases[] = {
        {"white", glm::vec4(1)},
        {"black", glm::vec4(0, 0, 0, 1)},
        {"grey", glm::vec4(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1)},
        {"gray", glm::vec4(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1)},
        {"yellow", glm::vec4(1, 1, 0, 1)},
        {"#FFFFFF00", glm::vec4(1, 1, 1, 0)},
        {"#12345", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
    };
    for (const ColourCase& c : cases) EXPECT_EQ(parseTextColour(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace engine
