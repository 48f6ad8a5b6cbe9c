/*
 * Checks where text is cut into lines, both when it is too wide and when it holds its own breaks,
 * and how wide a line counts. The helpers shape plain text with the game's fonts at a font size of
 * 1, so widths are in ems. Limits come from measuring the same words rather than from fixed
 * numbers, which keeps the expected breaks independent of the font's advances.
 */
#include "engine/ui/text/line_breaking.h"

#include <gtest/gtest.h>

#include "engine/ui/text/text_layout.h"
#include "text_test_support.h"

namespace engine {
namespace {

ShapedText shape(std::string_view text) { return shapeText(plainText(text), test::gameFonts()); }

// Width of a text on one line, in ems.
float widthOf(std::string_view text) {
    TextLayoutSettings settings;
    settings.fontSize = 1.0f;
    settings.wrap = false;
    return measureText(shape(text), settings).preferredWidth;
}

// The lines as the text they hold; the texts are ASCII, so glyph i is character i.
std::vector<std::string> linesOf(std::string_view text, float maxWidth) {
    const TextLines lines = breakLines(shape(text), 1.0f, maxWidth, 1.0f);
    std::vector<std::string> out;
    for (const TextLine& line : lines.lines) out.emplace_back(text.substr(line.begin, line.end - line.begin));
    return out;
}

using Lines = std::vector<std::string>;

TEST(LineBreaking, WrapsAtSpacesWhenTheLineIsFull) {
    const float both = widthOf("hello world");
    EXPECT_EQ(linesOf("hello world", both), (Lines{"hello world"}));
    EXPECT_EQ(linesOf("hello world", both - 0.01f), (Lines{"hello", "world"}));
    // All four spaces at the break belong to neither line.
    EXPECT_EQ(linesOf("hello    hello", widthOf("hello")), (Lines{"hello", "hello"}));
    EXPECT_EQ(linesOf("a b a b", widthOf("a b")), (Lines{"a b", "a b"}));
    EXPECT_EQ(linesOf("hello world", kNoWrap), (Lines{"hello world"}));
}

TEST(LineBreaking, BreaksWordsLongerThanALine) {
    const float five = widthOf("abcde");
    EXPECT_EQ(linesOf("abcdefghij", five), (Lines{"abcde", "fghij"}));
    EXPECT_EQ(linesOf("hi abcdefghij", five), (Lines{"hi", "abcde", "fghij"}));
    // Even with no width at all, each line takes one glyph, so breaking always moves forward.
    EXPECT_EQ(linesOf("abc", 0.0f), (Lines{"a", "b", "c"}));
    EXPECT_TRUE(breakLines(shape("abcdefghij"), 1.0f, five, 1.0f).splitWord);
    // A break at a space does not count as splitting a word, even though the text wraps.
    EXPECT_FALSE(breakLines(shape("hello hello"), 1.0f, widthOf("hello"), 1.0f).splitWord);
}

TEST(LineBreaking, KeepsTheTextsOwnBreaksAndLeadingSpaces) {
    EXPECT_EQ(linesOf("a\nb", kNoWrap), (Lines{"a", "b"}));
    // A newline at the end opens an empty last line, while a wholly empty text, checked below, has
    // no lines at all.
    EXPECT_EQ(linesOf("a\n", kNoWrap), (Lines{"a", ""}));
    EXPECT_EQ(linesOf("\n", kNoWrap), (Lines{"", ""}));
    EXPECT_EQ(linesOf("a\n\nb", kNoWrap), (Lines{"a", "", "b"}));
    EXPECT_EQ(linesOf("  indented", kNoWrap), (Lines{"  indented"}));
    EXPECT_TRUE(linesOf("", kNoWrap).empty());
}

TEST(LineBreaking, LineWidthLeavesOutTrailingSpaces) {
    const TextLines lines = breakLines(shape("hello   \nworld"), 1.0f, kNoWrap, 1.0f);
    ASSERT_EQ(lines.lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines.lines[0].width, widthOf("hello"));
    EXPECT_FLOAT_EQ(lines.lines[1].width, widthOf("world"));
}

}  // namespace
}  // namespace engine
