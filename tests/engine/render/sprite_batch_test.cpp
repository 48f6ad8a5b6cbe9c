/*
 * Checks how a sprite batch records rectangles, before anything is drawn. Each rectangle adds four
 * vertices and either extends the latest run or starts a new one, depending on layer, clip and
 * texture. Runs stay in submission order, because later sprites must cover earlier ones. Each test
 * begins a layer before its first rectangle.
 */
#include "engine/render/sprite_batch.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace engine {
namespace {

// Textures are only compared by address here; no GL is needed.
class SpriteBatchTest : public ::testing::Test {
protected:
    void rect(const Texture* texture) { batch.drawRect(texture, {0, 0, 10, 10}, {0, 0, 1, 1}, glm::vec4(1.0f)); }

    // A SpriteRun without its clip, comparable with ==, so a test can check a whole list at once.
    // Clips are checked separately.
    struct Run {
        std::size_t layer;
        const Texture* texture;
        std::uint32_t first;
        std::uint32_t count;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs() const {
        std::vector<Run> result;
        for (const SpriteRun& r : batch.runs()) result.push_back({r.layer, r.texture, r.firstQuad, r.quadCount});
        return result;
    }

    SpriteBatch batch;
    Texture a;
    Texture b;
};

TEST_F(SpriteBatchTest, SameTextureMergesButSubmissionOrderIsKept) {
    batch.beginScreenLayer();
    rect(&a);
    rect(&a);
    rect(&b);
    rect(&a);  // not folded into the first run: it must stay drawn above b
    rect(nullptr);
    rect(nullptr);
    // The third number counts quads, not vertices: the runs start at 0, 2, 3 and 4, each where the
    // one before ends. Six quads of four vertices make the 24 below.
    EXPECT_EQ(runs(), (std::vector<Run>{{0, &a, 0, 2}, {0, &b, 2, 1}, {0, &a, 3, 1}, {0, nullptr, 4, 2}}));
    EXPECT_EQ(batch.vertices().size(), 24u);
}

TEST_F(SpriteBatchTest, LayersAndClipChangesStartNewRuns) {
    batch.beginScreenLayer();
    rect(&a);
    batch.setClipRect(PixelRect{0, 0, 5, 5});
    rect(&a);
    // A matrix other than the identity, so the check on layerToWorld shows that it was really
    // stored.
    batch.beginWorldLayer(glm::mat4(2.0f));
    rect(&a);  // a new layer starts unclipped
    ASSERT_EQ(batch.runs().size(), 3u);
    EXPECT_FALSE(batch.runs()[0].clip);
    EXPECT_EQ(batch.runs()[1].clip, (PixelRect{0, 0, 5, 5}));
    EXPECT_FALSE(batch.runs()[2].clip);
    EXPECT_EQ(batch.runs()[2].layer, 1u);
    ASSERT_EQ(batch.layers().size(), 2u);
    EXPECT_EQ(batch.layers()[0].space, SpriteSpace::Screen);
    EXPECT_EQ(batch.layers()[1].space, SpriteSpace::World);
    EXPECT_EQ(batch.layers()[1].layerToWorld, glm::mat4(2.0f));
}

TEST_F(SpriteBatchTest, RectCornersGoRoundFromBottomLeftWithMatchingUvs) {
    batch.beginScreenLayer();
    const glm::vec4 tint{1.0f, 0.5f, 0.25f, 0.5f};
    batch.drawRect(&a, {10, 20, 30, 40}, {0.25f, 0.5f, 0.5f, 0.25f}, tint);
    const auto v = batch.vertices();
    ASSERT_EQ(v.size(), 4u);
    // The rectangle is x, y, width, height: the far corner is 10 + 30 = 40 and 20 + 40 = 60. The
    // UVs add up the same way, 0.25 + 0.5 and 0.5 + 0.25 both giving 0.75.
    const glm::vec2 positions[] = {{10, 20}, {40, 20}, {40, 60}, {10, 60}};
    const glm::vec2 uvs[] = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].position, positions[i]) << i;
        EXPECT_EQ(v[i].uv, uvs[i]) << i;
        EXPECT_EQ(v[i].colour, tint) << i;
    }
}

TEST_F(SpriteBatchTest, ClearForgetsEverything) {
    batch.beginScreenLayer();
    batch.setClipRect(PixelRect{1, 1, 1, 1});
    rect(&a);
    batch.clear();
    EXPECT_TRUE(batch.runs().empty());
    EXPECT_TRUE(batch.layers().empty());
    EXPECT_TRUE(batch.vertices().empty());
}

}  // namespace
}  // namespace engine
