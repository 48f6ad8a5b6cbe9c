// Draws a small lit scene with sprites on a real GL ES context and checks the pixels. Needs a
// display; CTest runs it under its own Xvfb. Leaves render_display_test.png for a human to look at.
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/window.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"

namespace engine {
namespace {

using Rgba = glm::ivec4;

// A product of quaternions applies its rightmost factor first, hence Z at the end. The matrix
// likewise scales first, then rotates, then moves.
glm::mat4 placed(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
    // Z, then X, then Y, as everywhere in the engine.
    const glm::quat rotation = glm::angleAxis(glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

// Makes two by two squares with a in the first one. The size must be even and at least 2, since
// size / 2 is the divisor; the same colour twice gives a plain texture.
std::shared_ptr<Texture> checkerTexture(Rgba a, Rgba b, int size) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgba c = ((x / (size / 2)) + (y / (size / 2))) % 2 == 0 ? a : b;
            pixels.insert(pixels.end(), {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), std::uint8_t(c.a)});
        }
    }
    return std::make_shared<Texture>(Texture::create(size, size, pixels));
}

class RenderDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window comes first because it brings the GL context that the renderer and every mesh
        // and texture in these tests need.
        WindowOpenResult opened = Window::open({.vsync = false});
        if (!opened.window) GTEST_SKIP() << "no display to draw on: " << opened.error;
        window = std::move(opened.window);
        renderer = Renderer::create();
        ASSERT_NE(renderer, nullptr);
        viewport = {0, 0, window->framebufferSize().x, window->framebufferSize().y};
        camera.viewport = viewport;
        camera.position = {0.0f, 1.0f, -6.0f};
        camera.rotation = glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0));  // looking a little down
    }

    // Also runs after a skip, when both pointers are null and reset does nothing. Meshes and
    // textures local to a test body are destroyed when the body returns, which is before the
    // window goes here.
    void TearDown() override {
        renderer.reset();  // GL objects go before their context
        window.reset();
    }

    // The pixel at (x, y) counted from the bottom-left, as GL and the camera count.
    Rgba pixel(glm::vec2 at) const {
        const int x = static_cast<int>(at.x);
        // The image holds its top row first, so y is turned round: in an image 960 high, y = 0
        // reads row 959.
        const int row = image.height - 1 - static_cast<int>(at.y);
        if (x < 0 || x >= image.width || row < 0 || row >= image.height) {
            // ASSERT macros work only in functions returning void, so this records the failure and
            // returns a filler value.
            ADD_FAILURE() << "pixel (" << at.x << ", " << at.y << ") is off screen";
            return Rgba(-1);
        }
        // Widened before multiplying, so the offset is computed in std::size_t; each pixel takes
        // four bytes.
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(row) * image.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    glm::vec2 onScreen(glm::vec3 world) const { return glm::vec2(camera.worldToScreenPoint(world)); }

    // Reads the image member, so a test has to call readPixels first. The tolerance applies to
    // each channel and takes up rounding in blending and colour conversion.
    void expectColour(glm::vec2 at, Rgba expected, const char* what, int tolerance = 2) const {
        const Rgba actual = pixel(at);
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual[c], expected[c], tolerance) << what << " at (" << at.x << ", " << at.y << "), channel " << c << ": got "
                                                           << actual.r << " " << actual.g << " " << actual.b << " " << actual.a;
        }
    }

    // Declared before the renderer, so that destruction in reverse order also removes the renderer
    // while its context exists.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    Viewport viewport;
    Camera camera;
    FramePixels image;
};

const glm::vec4 sky{0.55f, 0.75f, 0.95f, 1.0f};
// The sky colour times 255, rounded: 0.55 gives 140, 0.75 gives 191 and 0.95 gives 242. The two
// constants must change together.
const Rgba skyPixel{140, 191, 242, 255};

TEST_F(RenderDisplayTest, DrawsALitTexturedSceneWithSpritesAndWritesAScreenshot) {
    const Mesh cube = Mesh::create(makeCube(1.0f));
    const Mesh pancake = Mesh::create(makeCylinder(0.9f, 0.22f, 40));
    const Mesh quad = Mesh::create(makeQuad(1.0f, 1.0f));

    // A texture that went through a PNG file, as content textures do.
    const std::filesystem::path png = std::filesystem::current_path() / "render_display_test_texture.png";
    FramePixels crate{64, 64, {}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // A frame six pixels wide and a diagonal band. In both of the crate's colours red is
            // well above blue, 120 to 30 and 205 to 90, which the check at the cube's centre
            // relies on.
            const bool border = x < 6 || y < 6 || x > 57 || y > 57 || std::abs(x - y) < 4;
            crate.rgba.insert(crate.rgba.end(),
                              {std::uint8_t(border ? 120 : 205), std::uint8_t(border ? 70 : 150), std::uint8_t(border ? 30 : 90), 255});
        }
    }
    ASSERT_TRUE(writePng(png.string(), crate));
    Material crateMaterial;
    crateMaterial.baseMap = std::make_shared<Texture>(Texture::load(png.string()));
    ASSERT_TRUE(crateMaterial.baseMap->valid());

    Material wall;
    wall.baseMap = checkerTexture({250, 240, 215, 255}, {120, 170, 200, 255}, 32);
    wall.baseMapScale = {8.0f, 4.0f};
    wall.specular = 0.0f;

    Material batter;
    batter.colour = {0.93f, 0.68f, 0.35f, 1.0f};

    Material grey;  // unlit sRGB 0.5 must come out as 128, not washed out
    grey.colour = {0.5f, 0.5f, 0.5f, 1.0f};
    grey.unlit = true;

    Material greyTexture;  // the same through an sRGB texture
    greyTexture.baseMap = checkerTexture({128, 128, 128, 255}, {128, 128, 128, 255}, 2);
    greyTexture.unlit = true;

    Material white;
    white.unlit = true;
    Material redGlass;
    redGlass.colour = {1.0f, 0.0f, 0.0f, 0.5f};
    redGlass.unlit = true;
    redGlass.transparent = true;

    // World positions, so the checks can find them on screen.
    const glm::vec3 cubeAt{-0.9f, 0.4f, 0.0f};
    const glm::vec3 greyAt{-0.75f, -0.4f, -3.0f};
    const glm::vec3 greyTextureAt{-0.25f, -0.4f, -3.0f};
    const glm::vec3 glassAt{0.25f, -0.4f, -3.0f};
    const glm::vec3 backFaceAt{0.75f, -0.4f, -3.0f};
    const glm::vec3 smallQuad{0.4f};

    renderer->beginFrame(sky, viewport);
    renderer->setCamera(camera);
    // Submitted before the white quad although it lies in front of it. Blended in this order it
    // would mix with the sky instead of the white, so the check on the glass also checks that
    // transparent meshes wait for the opaque ones.
    renderer->drawMesh(quad, redGlass, placed(glassAt + glm::vec3(0, 0, -0.1f), {}, smallQuad * 0.75f));  // drawn last anyway
    renderer->drawMesh(quad, wall, placed({0.0f, 3.0f, 4.0f}, {}, {9.0f, 4.5f, 1.0f}));
    renderer->drawMesh(cube, crateMaterial, placed(cubeAt, {20.0f, 35.0f, 0.0f}, glm::vec3(1.2f)));
    for (int i = 0; i < 3; ++i) {
        // Each pancake is 0.22 high and they sit 0.25 apart, so the top of the third is at 0.5 +
        // 0.11 = 0.61, the height sampled at the end of this test.
        renderer->drawMesh(pancake, batter, placed({1.0f, 0.0f + 0.25f * static_cast<float>(i), 0.5f}, {0.0f, 30.0f * i, 0.0f}));
    }
    renderer->drawMesh(quad, grey, placed(greyAt, {}, smallQuad));
    renderer->drawMesh(quad, greyTexture, placed(greyTextureAt, {}, smallQuad));
    renderer->drawMesh(quad, white, placed(glassAt, {}, smallQuad));
    // Half a turn about Y points the quad's normal along +Z, the way the camera looks.
    renderer->drawMesh(quad, white, placed(backFaceAt, {0.0f, 180.0f, 0.0f}, smallQuad));  // faces away: culled

    // A camera-space canvas behind the cube: the cube must hide it.
    SpriteBatch& sprites = renderer->sprites();
    const glm::vec2 cubePixel = onScreen(cubeAt);
    // The cube's centre is about 6 units deep and the wall's about 9.6, so a canvas at 8 lies
    // between them. Its coordinates are screen pixels, which is why the rectangle can be placed
    // around cubePixel.
    sprites.beginWorldLayer(camera.canvasToWorld(8.0f));
    sprites.drawRect(nullptr, {cubePixel.x - 60.0f, cubePixel.y - 160.0f, 120.0f, 320.0f}, {0, 0, 1, 1}, {0.2f, 0.8f, 0.3f, 1.0f});

    // Overlay sprites along the bottom of the screen.
    sprites.beginScreenLayer();
    sprites.drawRect(nullptr, {20, 20, 100, 60}, {0, 0, 1, 1}, {1.0f, 0.0f, 0.0f, 1.0f});
    // Spans x from 70 to 170 over the red one's 20 to 120. That leaves three places to check: red
    // alone at 50, both at 100 and white over sky at 150.
    sprites.drawRect(nullptr, {70, 20, 100, 60}, {0, 0, 1, 1}, {1.0f, 1.0f, 1.0f, 0.5f});
    // Cuts the sprite, which reaches x = 300, off at 250; the check at 260 looks at the part cut
    // away.
    sprites.setClipRect(PixelRect{200, 20, 50, 60});
    sprites.drawRect(wall.baseMap.get(), {200, 20, 100, 60}, {0, 0, 2, 1}, {1.0f, 1.0f, 0.0f, 1.0f});
    // Lifted before the gradient, which lies wholly outside the clip rectangle.
    sprites.setClipRect(std::nullopt);
    // Corners run bottom-left, bottom-right, top-right, top-left, with a colour for each to be
    // blended across the quad.
    const std::array<SpriteVertex, 4> gradient{{
        {{320, 20}, {0, 0}, {1, 0, 0, 1}},
        {{500, 20}, {1, 0}, {0, 1, 0, 1}},
        {{500, 80}, {1, 1}, {0, 0, 1, 1}},
        {{320, 80}, {0, 1}, {1, 1, 1, 1}},
    }};
    sprites.drawQuad(nullptr, gradient);
    renderer->endFrame();

    // Read after endFrame() and before swapBuffers(), since the back buffer's contents are
    // undefined once swapped.
    image = readPixels(viewport);
    ASSERT_EQ(image.width, viewport.width);
    // Written before the colours are checked, so the picture is there to look at when one of them
    // is wrong.
    ASSERT_TRUE(writePng("render_display_test.png", image));
    window->swapBuffers();

    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        // Packs red, green and blue into one integer for the set; alpha is left out.
        colours.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
    }
    EXPECT_GT(colours.size(), 500u) << "a lit, textured scene has many shades";

    expectColour({5, 5}, skyPixel, "clear colour");
    expectColour(onScreen(greyAt), {128, 128, 128, 255}, "unlit sRGB grey");
    expectColour(onScreen(greyTextureAt), {128, 128, 128, 255}, "unlit sRGB grey texture");
    // Half red over white keeps red at 255 and leaves 0.5 * 255 = 127.5 of the other two channels.
    expectColour(onScreen(glassAt), {255, 128, 128, 255}, "half-transparent red over white", 3);
    expectColour(onScreen(backFaceAt), skyPixel, "back face culled");

    const Rgba crateCentre = pixel(cubePixel);
    // The canvas is green with more blue than red, and so is the sky bluer than it is red; only
    // the crate can pass.
    EXPECT_GT(crateCentre.r, crateCentre.b + 40) << "the crate texture shows, not the canvas behind it";
    // 150 pixels above the centre is past the cube but still within the canvas, which reaches 160.
    expectColour(cubePixel + glm::vec2(0.0f, 150.0f), {51, 204, 77, 255}, "canvas around the cube");

    expectColour({50, 50}, {255, 0, 0, 255}, "screen sprite");
    expectColour({100, 50}, {255, 128, 128, 255}, "half-transparent sprite over it", 3);
    // Halfway between sky and white: (140 + 255) / 2 = 197.5, (191 + 255) / 2 = 223 and (242 +
    // 255) / 2 = 248.5.
    expectColour({150, 50}, {198, 223, 249, 255}, "half-transparent sprite over the sky", 3);
    EXPECT_EQ(pixel({260, 50}), skyPixel) << "clipped away";
    // Just inside the bottom-right corner, whose colour is green. The other corners already add a
    // little there, hence 252 and the wider tolerance.
    expectColour({500 - 2, 20 + 1}, {0, 252, 0, 255}, "gradient corner", 8);

    // The lit pancake top faces the light more than its side does.
    const Rgba top = pixel(onScreen({1.0f, 0.61f, 0.6f}));
    // The front of the middle pancake: it spans heights 0.14 to 0.36, and 0.9 is the radius taken
    // off its centre towards the camera.
    const Rgba side = pixel(onScreen({1.0f, 0.2f, 0.5f - 0.9f}));
    EXPECT_NE(top, side);
}

TEST_F(RenderDisplayTest, EachRendererKeepsItsOwnMaterial) {
    const Mesh quad = Mesh::create(makeQuad(1.0f, 1.0f));
    Material shared;
    shared.unlit = true;
    shared.colour = {0.0f, 0.0f, 1.0f, 1.0f};
    Material left = shared;
    Material right = shared;
    right.colour = {1.0f, 1.0f, 0.0f, 1.0f};  // changes one object only

    renderer->beginFrame(sky, viewport);
    renderer->setCamera(camera);
    renderer->drawMesh(quad, left, placed({-1.0f, 1.0f, 0.0f}));
    renderer->drawMesh(quad, right, placed({1.0f, 1.0f, 0.0f}));
    // Has to stay between drawMesh and endFrame: a renderer that held on to the caller's material
    // would draw this quad black.
    right.colour = {0.0f, 0.0f, 0.0f, 1.0f};  // the renderer copied it at submission
    renderer->endFrame();
    image = readPixels(viewport);

    expectColour(onScreen({-1.0f, 1.0f, 0.0f}), {0, 0, 255, 255}, "left keeps blue");
    expectColour(onScreen({1.0f, 1.0f, 0.0f}), {255, 255, 0, 255}, "right is yellow");
    // Both quads share one mesh, yet each counts as a draw.
    EXPECT_EQ(renderer->lastFrameStats().meshDraws, 2);
}

// A loading panel over the whole screen hides the world, which is then not drawn at all; any
// gap, see-through tint, texture or clip lets it show.
TEST_F(RenderDisplayTest, TheWorldUnderAnOpaqueFullScreenSpriteIsNotDrawn) {
    const Mesh quad = Mesh::create(makeQuad(1.0f, 1.0f));
    Material blue;
    blue.unlit = true;
    blue.colour = {0.0f, 0.0f, 1.0f, 1.0f};
    const auto texture = checkerTexture({255, 255, 255, 255}, {250, 250, 250, 255}, 4);
    const auto w = static_cast<float>(viewport.width);
    const auto h = static_cast<float>(viewport.height);
    struct Case {
        const char* what;
        PixelRect rect;
        float alpha;
        bool textured;
        bool clipped;
        int meshDraws;
    };
    // Only the first row may skip the world. The textured and the clipped panel do cover every
    // pixel here, but still count as letting it show, so the decision rests on how the sprite is
    // submitted and not on the texture's contents or the clip's size.
    const Case cases[] = {
        {"covering, opaque", {-1.0f, -1.0f, w + 2.0f, h + 2.0f}, 1.0f, false, false, 0},
        {"one pixel short", {1.0f, 0.0f, w - 1.0f, h}, 1.0f, false, false, 1},
        {"see-through", {0.0f, 0.0f, w, h}, 0.99f, false, false, 1},
        {"textured", {0.0f, 0.0f, w, h}, 1.0f, true, false, 1},
        {"clipped", {0.0f, 0.0f, w, h}, 1.0f, false, true, 1},
    };
    for (const Case& c : cases) {
        renderer->beginFrame(sky, viewport);
        renderer->setCamera(camera);
        renderer->drawMesh(quad, blue, placed({0.0f, 1.0f, 0.0f}));
        renderer->sprites().beginScreenLayer();
        if (c.clipped) renderer->sprites().setClipRect(PixelRect{0.0f, 0.0f, w, h});
        renderer->sprites().drawRect(c.textured ? texture.get() : nullptr, c.rect, {0, 0, 1, 1}, {1.0f, 0.9f, 0.8f, c.alpha});
        renderer->endFrame();
        EXPECT_EQ(renderer->lastFrameStats().meshDraws, c.meshDraws) << c.what;
    }
    // Holds the last case's frame, the clipped one, in which the blue quad was drawn and then
    // covered. The panel's 0.9 and 0.8 become 230 and 204.
    image = readPixels(viewport);
    expectColour(onScreen({0.0f, 1.0f, 0.0f}), {255, 230, 204, 255}, "the panel's colour where the world would be");
}

// Rows are given top row first, like an image file: the first pixel is the picture's top-left.
TEST_F(RenderDisplayTest, TexturesAreUprightOnMeshesAndSprites) {
    const std::uint8_t corners[] = {
        255, 0, 0,   255, 0,   255, 0,   255,  // top: red, green
        0,   0, 255, 255, 255, 255, 255, 255,  // bottom: blue, white
    };
    // Clamped, so that filtering at an edge does not bring in the colour from the opposite side.
    const auto texture =
        std::make_shared<Texture>(Texture::create(2, 2, corners, {.srgb = true, .mipmaps = false, .wrap = TextureWrap::Clamp}));
    const Mesh quad = Mesh::create(makeQuad(1.0f, 1.0f));
    Material picture;
    picture.baseMap = texture;
    picture.unlit = true;
    const glm::vec3 at{0.0f, 1.0f, 0.0f};

    renderer->beginFrame(sky, viewport);
    renderer->setCamera(camera);
    renderer->drawMesh(quad, picture, placed(at));
    renderer->sprites().beginScreenLayer();
    renderer->sprites().drawRect(texture.get(), {20, 20, 100, 100}, {0, 0, 1, 1}, glm::vec4(1.0f));
    renderer->endFrame();
    image = readPixels(viewport);

    const struct {
        glm::vec2 corner;  // -1 or +1 per axis
        Rgba colour;
    } expected[] = {{{-1, 1}, {255, 0, 0, 255}}, {{1, 1}, {0, 255, 0, 255}}, {{-1, -1}, {0, 0, 255, 255}}, {{1, -1}, {255, 255, 255, 255}}};
    // A quarter of the quad's size from its centre is the middle of a texel in a 2x2 picture: 0.25
    // on the unit quad, 25 pixels on the sprite that is 100 wide and centred on 70.
    for (const auto& e : expected) {
        // Near texel centres; filtering blends in a little of the neighbours, which the sRGB
        // encoding magnifies in dark channels.
        expectColour(onScreen(at + glm::vec3(e.corner * 0.25f, 0.0f)), e.colour, "mesh", 40);
        expectColour(glm::vec2(70.0f) + e.corner * 25.0f, e.colour, "sprite", 40);
    }
}

// Textures go up a band of rows at a time, or a row at a time when a row is very wide: every
// row must still land in its place, across the bands' edges.
TEST_F(RenderDisplayTest, TallAndWideTexturesKeepEveryRowInPlace) {
    // Neighbouring rows differ by 37 in blue, or by 219 where it wraps, far beyond the tolerance
    // of 2, so a row that is off by one shows. Red and green repeat only after 128 rows, more than
    // are used here.
    const auto rowColour = [](int row) { return Rgba{(row * 2) % 256, 255 - (row * 2) % 256, (row * 37) % 256, 255}; };
    const struct {
        int width;
        int rows;
    } cases[] = {{1024, 100}, {16384, 3}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> pixels;
        pixels.reserve(static_cast<std::size_t>(c.width) * c.rows * 4);
        for (int row = 0; row < c.rows; ++row) {
            const Rgba colour = rowColour(row);
            for (int x = 0; x < c.width; ++x)
                pixels.insert(pixels.end(), {std::uint8_t(colour.r), std::uint8_t(colour.g), std::uint8_t(colour.b), 255});
        }
        // Without mipmaps, because the sprite squeezes the width into 100 pixels and smaller
        // levels would average neighbouring rows.
        Texture texture = Texture::create(c.width, c.rows, pixels, {.srgb = false, .mipmaps = false, .wrap = TextureWrap::Clamp});
        if (!texture.valid()) continue;  // wider than this GPU takes
        // Five pixels a row, so the pixel in the middle of a row samples its texels' centre.
        constexpr int kRowPixels = 5;
        const int top = 20 + kRowPixels * c.rows;
        renderer->beginFrame(sky, viewport);
        renderer->sprites().beginScreenLayer();
        renderer->sprites().drawRect(&texture, {20.0f, 20.0f, 100.0f, static_cast<float>(top - 20)}, {0, 0, 1, 1}, glm::vec4(1.0f));
        renderer->endFrame();
        image = readPixels(viewport);
        for (int row = 0; row < c.rows; ++row) {
            // Row 0 is at the top of the sprite. With 100 rows top is 520, row 0 covers pixels 515
            // to 519, and 520 - 0 - 2 - 1 = 517 is the middle one.
            const glm::vec2 middle{70.0f, static_cast<float>(top - kRowPixels * row - kRowPixels / 2 - 1)};
            expectColour(middle, rowColour(row), c.width == 1024 ? "banded rows" : "single rows");
        }
    }
}

TEST_F(RenderDisplayTest, UpdatedTexturesShowTheirNewPixels) {
    const std::vector<std::uint8_t> red{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    const std::vector<std::uint8_t> blue{0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    Texture texture = Texture::create(2, 2, red, {.srgb = false, .mipmaps = true, .wrap = TextureWrap::Clamp});
    ASSERT_TRUE(texture.update(blue));
    // Refused because 64 bytes do not fit a 2x2 texture, which takes 16. The blue from the update
    // before must survive this, as the checks below show.
    EXPECT_FALSE(texture.update(std::vector<std::uint8_t>(4 * 4 * 4)));  // another size

    renderer->beginFrame(sky, viewport);
    renderer->sprites().beginScreenLayer();
    renderer->sprites().drawRect(&texture, {20, 20, 10, 10}, {0, 0, 1, 1}, glm::vec4(1.0f));  // minified: mipmaps
    renderer->sprites().drawRect(&texture, {40, 20, 100, 100}, {0, 0, 1, 1}, glm::vec4(1.0f));
    renderer->endFrame();
    image = readPixels(viewport);
    expectColour({25, 25}, {0, 0, 255, 255}, "small");
    expectColour({90, 70}, {0, 0, 255, 255}, "large");
}

}  // namespace
}  // namespace engine
