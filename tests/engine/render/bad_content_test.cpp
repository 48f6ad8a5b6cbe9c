// Content files feed meshes and textures; bad data must be refused with a log line before it
// reaches the GPU. No GL context is needed to see the refusal.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

class BadContentTest : public ::testing::Test {
protected:
    Engine engine{{.echoLog = false}};
};

TEST_F(BadContentTest, MeshDataThatIsNotWholeTrianglesOfItsVerticesIsRefused) {
    const std::vector<Vertex> three(3);
    const struct {
        const char* what;
        MeshData data;
    } cases[] = {
        {"index past the vertices", {three, {0, 1, 3}}},
        {"half a triangle", {three, {0, 1, 2, 0}}},
        {"huge index", {three, {0, 1, 0xFFFFFFFFu}}},
    };
    for (const auto& c : cases) {
        engine.log().clear();
        EXPECT_FALSE(Mesh::create(c.data).valid()) << c.what;
        EXPECT_TRUE(engine.log().contains("[mesh] refusing")) << c.what;
    }
}

TEST_F(BadContentTest, UnreadableOrMisSizedPixelsGiveAnInvalidTexture) {
    EXPECT_FALSE(Texture::load("/nonexistent/picture.png").valid());
    EXPECT_TRUE(engine.log().contains("[texture] cannot load '/nonexistent/picture.png'"));

    const std::vector<std::uint8_t> tooFew(4 * 4 * 4 - 1);
    EXPECT_FALSE(Texture::create(4, 4, tooFew).valid());
    EXPECT_FALSE(Texture::create(0, 4, {}).valid());
    EXPECT_FALSE(Texture::create(-1, -1, {}).valid());

    Texture none;
    EXPECT_FALSE(none.update(tooFew));
}

}  // namespace
}  // namespace engine
