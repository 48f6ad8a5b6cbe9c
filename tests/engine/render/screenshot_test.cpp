/*
 * Writes tiny images with writePng, reads the good one back through stb_image to compare size and
 * bytes, and expects false for images or paths that cannot be written.
 */
#include "engine/render/screenshot.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

namespace engine {
namespace {

TEST(WritePng, StoresTheTopRowFirstAsImageFilesDo) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("stackorama_png_" + std::to_string(getpid()) + ".png");
    FramePixels image{2, 3, {}};
    // The reds run 0, 40, 80, 120, 160, 200, so each pixel is different and swapped rows or
    // columns would show. Three rows of two also tell width from height.
    for (int i = 0; i < 2 * 3; ++i) image.rgba.insert(image.rgba.end(), {std::uint8_t(i * 40), 0, std::uint8_t(255 - i), 255});
    ASSERT_TRUE(writePng(path.string(), image));

    int width = 0, height = 0, channels = 0;
    stbi_uc* read = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + image.rgba.size()), image.rgba);
    stbi_image_free(read);
    std::filesystem::remove(path);
}

TEST(WritePng, RefusesEmptyImagesAndUnwritablePaths) {
    EXPECT_FALSE(writePng("/tmp/never_written.png", FramePixels{}));
    EXPECT_FALSE(writePng("/nonexistent-folder/shot.png", FramePixels{1, 1, {1, 2, 3, 4}}));
    EXPECT_FALSE(writePng("/tmp/never_written.png", FramePixels{2, 2, {1, 2, 3, 4}}));  // too few pixels
}

}  // namespace
}  // namespace engine
