/*
 * Checks that fonts load, that unusable ones are refused with a null face and one log line, and
 * that a font set picks a face for each character. The refusal tests read a real font into memory,
 * break one thing in the bytes and hand them to the loader, so the helpers here write and find
 * fields of the TrueType file layout. The font set tests then cover the order of fallback: faces
 * of the wanted style, the regular style, the replacement character, and a null face when the set
 * is empty.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "engine/ui/text/font_face.h"
#include "engine/ui/text/font_set.h"
#include "engine/ui/text/utf8.h"
#include "text_test_support.h"

namespace engine {
namespace {

using test::CaughtTextLog;

// Font files store numbers with the high byte first, so 0x1234 is written as 0x12, 0x34. Both at
// and at + 1 must lie inside bytes, since operator[] does not check.
void putU16(std::vector<unsigned char>& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<unsigned char>(value >> 8);
    bytes[at + 1] = static_cast<unsigned char>(value);
}

// Two big-endian halves, high half first, make a big-endian 32-bit number.
void putU32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    putU16(bytes, at, value >> 16);
    putU16(bytes, at + 2, value & 0xFFFF);
}

// Offset of a table in the directory of a font file.
std::size_t tableOffset(const std::vector<unsigned char>& bytes, const char* tag) {
    // The table count is at byte 4 of the 12-byte header. Records of 16 bytes follow: tag,
    // checksum, offset at +8 and length at +12.
    const unsigned count = (bytes[4] << 8) | bytes[5];
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t record = 12 + 16 * i;
        if (std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(record))) {
            // The bytes are widened before shifting, because a byte of 0x80 or more shifted by 24
            // does not fit in an int.
            return (std::size_t{bytes[record + 8]} << 24) | (std::size_t{bytes[record + 9]} << 16) |
                   (std::size_t{bytes[record + 10]} << 8) | bytes[record + 11];
        }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a value still has to be
    // returned.
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

// One way to break a font. The damage works in place and may also change the length of the bytes.
// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique in the table.
struct DamageCase {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> damage;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedFontTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFontTest, IsRefusedWithATaggedLogLine) {
    // The file is read anew for each case, so no damage carries over. The check below matters
    // because the damage functions index into the bytes without looking at the size.
    std::vector<unsigned char> bytes = test::readFile(test::kComfortaaRegularPath);
    ASSERT_FALSE(bytes.empty());
    GetParam().damage(bytes);

    CaughtTextLog log;
    EXPECT_EQ(FontFace::loadFromMemory(std::move(bytes), "damaged.ttf"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with start 0 can only match at the beginning, so this tests the prefix and leaves the
    // reason after it open.
    EXPECT_EQ(log.lines()[0].rfind("FONT: \"damaged.ttf\" is not usable: ", 0), 0u) << log.lines()[0];
}

// Most cases break one field and leave the rest whole, so that one check has to catch it. Cutting
// to 40 bytes leaves the header, one record and 12 bytes of the second. In the first record, 12 +
// 8 is the offset field and 12 + 12 the length field. With a length of 0xFFFFFFFF a 32-bit sum of
// offset and length wraps: 300 + 0xFFFFFFFF gives 299, which looks as if it were inside the file.
INSTANTIATE_TEST_SUITE_P(Table, DamagedFontTest,
                         testing::Values(DamageCase{"Empty", [](auto& b) { b.clear(); }},
                                         DamageCase{"NotAFont",
                                                    [](auto& b) {
                                                        // These are 12 bytes, as many as the font header
                                                        // has, so a test for a complete header alone would
                                                        // let them through.
                                                        b.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
                                                    }},
                                         DamageCase{"CffOutlines", [](auto& b) { putU32(b, 0, 0x4F54544F); }},
                                         DamageCase{"DirectoryCutShort", [](auto& b) { b.resize(40); }},
                                         DamageCase{"TruncatedToHalf", [](auto& b) { b.resize(b.size() / 2); }},
                                         DamageCase{"LastByteMissing", [](auto& b) { b.pop_back(); }},
                                         DamageCase{"TableOffsetPastTheEnd", [](auto& b) { putU32(b, 12 + 8, 0xFFFFFF00u); }},
                                         DamageCase{"TableLengthOverflows", [](auto& b) { putU32(b, 12 + 12, 0xFFFFFFFFu); }},
                                         DamageCase{"NoGlyphs", [](auto& b) { putU16(b, tableOffset(b, "maxp") + 4, 0); }},
                                         DamageCase{"UnknownLocaFormat", [](auto& b) { putU16(b, tableOffset(b, "head") + 50, 7); }},
                                         DamageCase{"GlyphLocationOutsideGlyf",
                                                    [](auto& b) { putU16(b, tableOffset(b, "loca") + 2, 0xFFFF); }},
                                         DamageCase{"TooManyMetrics", [](auto& b) { putU16(b, tableOffset(b, "hhea") + 34, 0xFFFF); }},
                                         DamageCase{"CmapSubtablesPastTable",
                                                    [](auto& b) {
                                                        const std::size_t cmap = tableOffset(b, "cmap");
                                                        const unsigned count = (b[cmap + 2] << 8) | b[cmap + 3];
                                                        // Records of 8 bytes start at cmap + 4, each with
                                                        // its subtable offset at +4. All of them are
                                                        // changed, because a loader may choose any one of
                                                        // them.
                                                        for (unsigned i = 0; i < count; ++i) putU32(b, cmap + 4 + 8 * i + 4, 0x7FFFFFFFu);
                                                    }},
                                         DamageCase{"CmapSearchFieldsWrong",
                                                    [](auto& b) {
                                                        const std::size_t cmap = tableOffset(b, "cmap");
                                                        const unsigned count = (b[cmap + 2] << 8) | b[cmap + 3];
                                                        for (unsigned i = 0; i < count; ++i) {
                                                            const std::size_t record = cmap + 4 + 8 * i;
                                                            // Subtable offsets count from the start of the cmap
                                                            // table, not from the start of the file.
                                                            const std::size_t sub =
                                                                cmap + ((std::size_t{b[record + 4]} << 24) |
                                                                        (std::size_t{b[record + 5]} << 16) |
                                                                        (std::size_t{b[record + 6]} << 8) | b[record + 7]);
                                                            // Only subtables of format 4 have these search
                                                            // fields. Byte 12 holds rangeShift, which follows
                                                            // from the segment count; a lookup relying on it
                                                            // would jump 32766 bytes ahead.
                                                            if (((b[sub] << 8) | b[sub + 1]) == 4) putU16(b, sub + 12, 0x7FFE);
                                                        }
                                                    }}),
                         [](const testing::TestParamInfo<DamageCase>& c) { return c.param.name; });

TEST(FontFaceLoad, EveryTruncationIsRefused) {
    const std::vector<unsigned char> whole = test::readFile(test::kComfortaaRegularPath);
    CaughtTextLog log;
    // The step gives at most 97 lengths for a file of any size: 97000 bytes give steps of 1001 and
    // lengths from 0 to 96096. The + 1 keeps the step above 0 for files shorter than 97 bytes.
    for (std::size_t length = 0; length < whole.size(); length += whole.size() / 97 + 1) {
        std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(FontFace::loadFromMemory(std::move(cut), "cut.ttf"), nullptr) << length;
    }
}

TEST(FontFaceLoad, PathsThatAreNoFontFileAreLoggedAndNull) {
    for (const char* path : {"/no/such/font.ttf", "/usr/share/fonts", ""}) {
        // A new log for each path keeps the count at one. The directory exists but is no readable
        // file, and it must give the same line as a missing one.
        CaughtTextLog log;
        EXPECT_EQ(FontFace::load(path), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "FONT: cannot open \"" + std::string(path) + "\"");
    }
}

TEST(FontFaceLoad, GameFontsLoadWithSaneMetrics) {
    for (const char* path : {test::kComfortaaRegularPath, test::kDejaVuRegularPath}) {
        CaughtTextLog log;
        const auto face = FontFace::load(path);
        ASSERT_NE(face, nullptr) << path;
        EXPECT_TRUE(log.lines().empty());
        // Metrics are fractions of the font size, not font units, and descent is a positive depth
        // below the baseline. Glyph 0 stands for a missing character, so a real letter must have
        // another index.
        EXPECT_GT(face->ascent(), 0.5f);
        EXPECT_GT(face->descent(), 0.1f);
        EXPECT_LT(face->ascent() + face->descent(), 1.5f);
        const int glyphA = face->findGlyph(U'A');
        EXPECT_NE(glyphA, 0);
        EXPECT_GT(face->advance(glyphA), 0.3f);
        // Both fonts kern "AV" tighter.
        EXPECT_LT(face->kerning(glyphA, face->findGlyph(U'V')), 0.0f);
    }
}

TEST(FontFaceLoad, FaceIdsAreNeverReused) {
    auto first = FontFace::load(test::kDejaVuRegularPath);
    ASSERT_NE(first, nullptr);
    const std::uint32_t firstId = first->id();
    // The first face is gone before the second is loaded, so the second may get the same address.
    // The id must differ even then.
    first.reset();
    const auto second = FontFace::load(test::kDejaVuRegularPath);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->id(), firstId);
}

TEST(FontSetResolve, GlyphsMissingFromComfortaaComeFromDejaVu) {
    const FontSet& fonts = test::gameFonts();
    const ResolvedGlyph letter = fonts.resolve(U'A', FontStyle::Regular);
    const ResolvedGlyph ballot = fonts.resolve(U'\u2611', FontStyle::Regular);
    ASSERT_NE(letter.face, nullptr);
    ASSERT_NE(ballot.face, nullptr);
    EXPECT_NE(letter.face->name().find("Comfortaa-Regular"), std::string::npos);
    // The extension is part of the search, since "DejaVuSans" alone would also match the bold
    // file.
    EXPECT_NE(ballot.face->name().find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(ballot.glyph, 0);

    // Fallback keeps the style: a bold character missing from the first font comes from the bold
    // fallback face.
    const ResolvedGlyph boldBallot = fonts.resolve(U'\u2611', FontStyle::Bold);
    ASSERT_NE(boldBallot.face, nullptr);
    EXPECT_NE(boldBallot.face->name().find("DejaVuSans-Bold"), std::string::npos);
}

TEST(FontSetResolve, UnknownCodePointDrawsTheReplacementCharacter) {
    const FontSet& fonts = test::gameFonts();
    // This code point is for private use, so no ordinary font has it. The last check rules out
    // that both lookups merely ended at glyph 0.
    const ResolvedGlyph unknown = fonts.resolve(U'\U0010FFFD', FontStyle::Regular);
    const ResolvedGlyph replacement = fonts.resolve(kReplacementCharacter, FontStyle::Regular);
    EXPECT_EQ(unknown.face, replacement.face);
    EXPECT_EQ(unknown.glyph, replacement.glyph);
    EXPECT_NE(unknown.glyph, 0);
}

TEST(FontSetResolve, MissingFilesFallBackToWhatLoaded) {
    CaughtTextLog log;
    FontSet fonts;
    // A failed load hands a null face to addFace, which must skip it without logging: the two
    // lines come from the two failed loads. The face added next then becomes the primary one.
    fonts.addFace(FontStyle::Regular, FontFace::load("/no/such/Comfortaa-Regular.ttf"));
    fonts.addFace(FontStyle::Regular, FontFace::load(test::kDejaVuRegularPath));
    fonts.addFace(FontStyle::Bold, FontFace::load("/no/such/Comfortaa-Bold.ttf"));
    EXPECT_EQ(log.lines().size(), 2u);

    // Bold text without a bold face is drawn in the regular one.
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        const ResolvedGlyph letter = fonts.resolve(U'A', style);
        ASSERT_NE(letter.face, nullptr);
        EXPECT_NE(letter.face->name().find("DejaVuSans.ttf"), std::string::npos);
        EXPECT_EQ(fonts.primary(style), letter.face);
    }
}

TEST(FontSetResolve, EmptySetResolvesToNothing) {
    const FontSet fonts;
    EXPECT_TRUE(fonts.empty());
    EXPECT_EQ(fonts.resolve(U'A', FontStyle::Regular).face, nullptr);
    EXPECT_EQ(fonts.primary(FontStyle::Bold), nullptr);
}

}  // namespace
}  // namespace engine
