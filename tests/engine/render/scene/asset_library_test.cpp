// The content library: files found by name, read once, and bad or missing ones skipped.
#include <fstream>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/assets/asset_library.h"
#include "engine/assets/obj_io.h"
#include "engine/assets/png_io.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

// Each test gets its own temporary folder and a library with an empty cache. The library is built
// from the folder's path, and members are initialised in declaration order, so `content` has to
// stay above `library`.
class Assets : public testing_support::EngineFixture {
protected:
    testing_support::TempFolder content;
    AssetLibrary library{content.path()};

    // Parent folders are made first because an ofstream creates the file but no directories. The
    // stream is a temporary, so it is flushed and closed at the end of the statement and the
    // library can read the whole file right after.
    void writeText(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((content.path() / relative).parent_path());
        std::ofstream(content.path() / relative) << text;
    }
};

TEST_F(Assets, EachFileIsReadOnceAndShared) {
    writeText("models/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const auto first = library.mesh("tri");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->indices.size(), 3u);
    // With the file gone, the next lookup can only succeed from memory.
    std::filesystem::remove(content.path() / "models/tri.obj");
    EXPECT_EQ(library.mesh("tri"), first) << "served from the cache, not the disk";
    library.clear();
    EXPECT_EQ(library.mesh("tri"), nullptr) << "after clear() the disk is asked again";
}

TEST_F(Assets, ImagesComeFromTexturesAndSubfolders) {
    std::filesystem::create_directories(content.path() / "textures/thumbnails");
    // Width and height differ so that a swap of the two would show, and the marked pixel sits in
    // the last column and row, where a flipped image would put it elsewhere.
    Image picture(2, 3);
    picture.pixel(1, 2)[0] = 200;
    ASSERT_TRUE(writePng(content.path() / "textures/thumbnails/pie.png", picture));
    const auto image = library.image("thumbnails/pie");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->pixel(1, 2)[0], 200);
    EXPECT_TRUE(library.exists(AssetKind::Texture, "thumbnails/pie"));
    EXPECT_FALSE(library.exists(AssetKind::Model, "thumbnails/pie"));
}

// The browser's content ships opaque textures as JPEG in place of the PNG.
TEST_F(Assets, ATextureWithoutItsPngComesFromAJpegAndAPngComesFirst) {
    std::filesystem::create_directories(content.path() / "textures");
    constexpr int kSide = 8;
    // Three bytes a pixel and no alpha: 8 * 8 * 3 = 192 bytes of mid grey.
    std::vector<std::uint8_t> grey(kSide * kSide * 3, 128);
    std::vector<std::uint8_t> jpeg;
    // stb may hand over the encoded file in several pieces, so each call adds to the end. The
    // lambda captures nothing because stb takes a plain function pointer; the vector arrives
    // through `out`.
    const auto append = [](void* out, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(out)->insert(static_cast<std::vector<std::uint8_t>*>(out)->end(), bytes, bytes + size);
    };
    ASSERT_NE(stbi_write_jpg_to_func(append, &jpeg, kSide, kSide, 3, grey.data(), 90), 0);
    // Binary mode keeps newline translation away from the JPEG bytes.
    std::ofstream(content.path() / "textures/wall.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    const auto image = library.image("wall");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, kSide);
    // JPEG is lossy, so the grey may come back up to 2 off. It has no alpha channel either, and
    // the loaded image must be opaque.
    EXPECT_NEAR(image->pixel(3, 3)[1], 128, 2);
    EXPECT_EQ(image->pixel(3, 3)[3], 255);

    // Both files now exist, and the width tells them apart: 2 for the PNG, 8 for the JPEG. Without
    // clear() the cached JPEG would still answer to "wall".
    ASSERT_TRUE(writePng(content.path() / "textures/wall.png", Image(2, 2)));
    library.clear();
    EXPECT_EQ(library.image("wall")->width, 2);
}

TEST_F(Assets, MissingAndBrokenFilesGiveNullAndOneTaggedLine) {
    // The face asks for vertices 2 and 3 while the file has only one.
    writeText("models/broken.obj", "v 0 0 0\nf 1 2 3\n");
    writeText("textures/broken.png", "not a png");
    EXPECT_EQ(library.mesh("absent"), nullptr);
    EXPECT_EQ(library.image("absent"), nullptr);
    EXPECT_EQ(library.mesh("broken"), nullptr);
    EXPECT_EQ(library.image("broken"), nullptr);
    EXPECT_GE(logIndex("ASSETS: no model 'absent'"), 0);
    EXPECT_GE(logIndex("ASSETS: no texture 'absent'"), 0);
    EXPECT_GE(logIndex("OBJ:"), 0);
    EXPECT_GE(logIndex("PNG:"), 0);

    // Counted after the first round of failures, so any line added by asking again would make the
    // totals differ.
    const std::size_t lines = log().lines().size();
    EXPECT_EQ(library.mesh("absent"), nullptr);
    EXPECT_EQ(library.image("broken"), nullptr);
    EXPECT_EQ(log().lines().size(), lines) << "a failure is reported once, not every time it is asked for";
}

TEST_F(Assets, NamesThatLeaveTheContentFolderAreRefused) {
    // A good model is really there, so "../models/inside" and "./inside" would find it if they
    // were let through. The refusal therefore comes from the name, not from a missing file.
    writeText("models/inside.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    for (const char* name : {"", "../models/inside", "/etc/passwd", "models/../inside", "./inside", "a//b", "a\\b", "dir/", "c:inside"}) {
        EXPECT_FALSE(isSafeAssetName(name)) << name;
        EXPECT_TRUE(library.pathOf(AssetKind::Model, name).empty()) << name;
        EXPECT_FALSE(library.exists(AssetKind::Model, name)) << name;
        EXPECT_EQ(library.mesh(name), nullptr) << name;
    }
    EXPECT_GE(logIndex("ASSETS: refused model name '../models/inside'"), 0);
    for (const char* name : {"inside", "thumbnails/pie_apple", "wallpaper_mint_polka"}) EXPECT_TRUE(isSafeAssetName(name)) << name;
    // No sound was written here: pathOf builds the path from the kind's folder and extension
    // without needing the file.
    EXPECT_EQ(library.pathOf(AssetKind::Sound, "tip_coin"), content.path() / "sounds" / "tip_coin.wav");
}

// Runs on the game's real content folder, which the build passes in as a macro. Models and
// textures have to load, while the sound only has to exist.
TEST(GameContent, EveryPropModelAndTextureTheScenesUseIsThere) {
    AssetLibrary library(STACKORAMA_TEST_CONTENT_DIR);
    for (const char* model : {"plate", "table", "wall", "crown", "stand", "wallpaper_roll", "pancake"}) {
        const auto mesh = library.mesh(model);
        ASSERT_NE(mesh, nullptr) << model;
        EXPECT_FALSE(mesh->empty()) << model;
    }
    for (const char* texture : {"plate", "table_wood", "crown_gold", "stand", "wallpaper_mint_polka"})
        EXPECT_NE(library.image(texture), nullptr) << texture;
    EXPECT_TRUE(library.exists(AssetKind::Sound, "tip_coin"));
}

}  // namespace
}  // namespace engine
