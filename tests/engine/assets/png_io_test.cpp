/*
 * Checks that the PNG codec returns exactly the pixels it was given, in memory and through a file,
 * and that bad input ends in an empty image. Most tests start from one small generated picture,
 * either intact, cut short, with a changed header or with random bytes overwritten. Failures are
 * recognised by an empty result and, for malformed or missing files, a log line tagged "PNG:".
 */
#include "engine/assets/png_io.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/engine_fixture.h"

namespace {

engine::Image samplePicture() {
    engine::Image image(7, 5);  // odd sizes catch row-stride mistakes
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            // Red depends on x and green on y, peaking at 222 and 204, so neither wraps and
            // swapped axes or channels show up.
            p[0] = static_cast<std::uint8_t>(x * 37);
            p[1] = static_cast<std::uint8_t>(y * 51);
            // This one does wrap: at (6, 4) 312 becomes 56.
            p[2] = static_cast<std::uint8_t>((x * y * 13) & 0xff);
            // Alpha falls from 255 to 39 at (6, 4), so a codec that dropped it or forced it opaque
            // would fail the pixel comparison.
            p[3] = static_cast<std::uint8_t>(255 - x * y * 9);
        }
    }
    return image;
}

class PngTest : public testing_support::EngineFixture {};

TEST_F(PngTest, RoundTripIsExactAndDeterministic) {
    const engine::Image image = samplePicture();
    const auto bytes = engine::encodePng(image);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, engine::encodePng(image));

    const engine::Image decoded = engine::decodePng(bytes);
    EXPECT_EQ(decoded.width, image.width);
    EXPECT_EQ(decoded.height, image.height);
    // Compares every byte, alpha included, with no tolerance.
    EXPECT_EQ(decoded.pixels, image.pixels);
    EXPECT_EQ(decoded.pixel(6, 4)[0], 6 * 37);  // row 0 stays the top row
}

TEST_F(PngTest, FileRoundTrip) {
    const auto path = std::filesystem::path(testing::TempDir()) / "assets_png_round_trip.png";
    ASSERT_TRUE(engine::writePng(path, samplePicture()));
    EXPECT_EQ(engine::readPng(path).pixels, samplePicture().pixels);
    std::filesystem::remove(path);
}

TEST_F(PngTest, EmptyPictureIsNotWritten) {
    // A default image has no pixels to encode, so the encoder answers with no bytes and the writer
    // with false.
    EXPECT_TRUE(engine::encodePng(engine::Image{}).empty());
    EXPECT_FALSE(engine::writePng(std::filesystem::path(testing::TempDir()) / "assets_empty.png", engine::Image{}));
}

struct BadPngCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const BadPngCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::uint8_t> truncated() {
    auto bytes = engine::encodePng(samplePicture());
    // Half the length always loses the closing IEND chunk, which sits in the last 12 bytes.
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A valid header that claims a picture far too large to allocate.
std::vector<std::uint8_t> forgedSize() {
    auto bytes = engine::encodePng(samplePicture());
    // Eight signature bytes, four of chunk length and four of chunk type put the width at 16. The
    // bytes 00 01 00 00 turn a width of 7 into 65536, while the pixel data still belongs to the
    // small picture.
    bytes[16] = 0x00;  // IHDR width, big-endian, at offset 16
    bytes[17] = 0x01;
    bytes[18] = 0x00;
    bytes[19] = 0x00;
    return bytes;
}

class PngMalformedTest : public testing_support::EngineFixture, public testing::WithParamInterface<BadPngCase> {};

TEST_P(PngMalformedTest, YieldsEmptyImageAndTaggedLine) {
    EXPECT_TRUE(engine::decodePng(GetParam().bytes, "bad.png").empty());
    EXPECT_TRUE(logged("PNG: bad.png")) << GetParam().name;
}

// The two helper calls run while the cases are being registered, before a fixture exists, so
// encodePng must work without one.
INSTANTIATE_TEST_SUITE_P(Inputs, PngMalformedTest,
                         testing::Values(BadPngCase{"empty", {}},
                                         BadPngCase{"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
                                         BadPngCase{"signature_only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
                                         BadPngCase{"truncated", truncated()}, BadPngCase{"forged_size", forgedSize()}),
                         [](const testing::TestParamInfo<BadPngCase>& param) { return std::string(param.param.name); });

TEST_F(PngTest, DamagedBytesNeverYieldABrokenImage) {
    const auto bytes = engine::encodePng(samplePicture());
    std::uint32_t seed = 777;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 300; ++round) {
        auto damaged = bytes;
        for (int k = 0; k < 4; ++k) {
            // Offsets start at 8 to leave the signature whole; otherwise many rounds would end at
            // the first check and never reach the chunks.
            damaged[8 + next() % (damaged.size() - 8)] = static_cast<std::uint8_t>(next());
        }
        const engine::Image image = engine::decodePng(damaged, "damaged.png");
        // Decoding may still succeed after damage. What matters then is that the buffer fits the
        // stated size, at four bytes a pixel.
        if (!image.empty()) {
            // Widening before the multiplication keeps a large width and height from overflowing
            // int.
            ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u);
        }
    }
}

TEST_F(PngTest, MissingFileYieldsEmptyImage) {
    EXPECT_TRUE(engine::readPng(std::filesystem::path(testing::TempDir()) / "no_such_picture.png").empty());
    EXPECT_TRUE(logged("PNG: cannot open"));
}

}  // namespace
