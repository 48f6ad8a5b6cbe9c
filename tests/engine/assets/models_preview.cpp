// Renders the generated models in place, for looking at: the kitchen as the game camera sees
// it (table, plate, a stack of foods, the crown and the wall under its fixed transform) and
// the store showroom (the stand carrying a food and a wallpaper roll). Not a test; run it by
// hand: models_preview <output folder>.
#include <cstdio>
#include <filesystem>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/tools/models/food_models.h"
#include "content/tools/models/food_textures.h"
#include "content/tools/models/prop_models.h"
#include "content/tools/models/prop_textures.h"
#include "content/tools/models/software_renderer.h"
#include "content/tools/models/wallpapers.h"
#include "engine/assets/png_io.h"
#include "engine/core/math.h"
#include "tests/engine/assets/wall_placement.h"

namespace {

using namespace content;

// The factors apply from right to left: the model is scaled, then turned about its own upright
// axis, then moved. The position is therefore neither scaled nor turned.
glm::mat4 at(glm::vec3 position, float scale = 1.0f, float turnDegrees = 0.0f) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(turnDegrees), {0.0f, 1.0f, 0.0f}),
                      glm::vec3(scale));
}

void kitchen(const std::filesystem::path& out) {
    // The draw calls take these images by address, so they are kept as locals that live until the
    // drawing is done.
    const engine::Image wood = paintTableWood();
    const engine::Image plateTexture = paintPlateTexture();
    const engine::Image wallpaper = paintWallpaper(WallpaperDesign::CandyStripes);
    const engine::Image gold = paintCrownGold();
    RenderCamera camera;
    camera.eye = {0.0f, 3.2f, -9.0f};
    camera.target = {0.0f, 1.6f, 0.0f};
    camera.fovDegrees = 40.0f;
    SoftwareRenderer renderer(720, 1280, camera);
    renderer.draw(buildTable(), glm::mat4(1.0f), {&wood, {1.0f, 1.0f}, glm::vec3(1.0f), 0.1f, 16.0f});
    renderer.draw(buildWall(), wallTransform(), {&wallpaper, {12.0f, 12.0f}, glm::vec3(1.0f), 0.0f, 8.0f});
    renderer.draw(buildPlate(), glm::mat4(1.0f), {&plateTexture, {1.0f, 1.0f}, glm::vec3(1.0f), 0.4f, 40.0f});
    // One food of the stack: its mesh, the texture painted for it, and how far it sits to the
    // side.
    struct Layer {
        FoodShape shape;
        FoodLook look;
        float x;
    };
    const Layer stack[] = {
        {FoodShape::Pancake, FoodLook::PancakeGolden, 0.0f},       {FoodShape::Pizza, FoodLook::PizzaPepperoni, 0.2f},
        {FoodShape::Waffle, FoodLook::WaffleStrawberry, -0.15f},   {FoodShape::PieLattice, FoodLook::PieCherry, 0.1f},
        {FoodShape::Cookie, FoodLook::CookieChocolateChip, -0.2f}, {FoodShape::PancakeButter, FoodLook::PancakeButter, 0.05f}};
    // Height at which the next food's underside goes; each layer raises it by its own thickness.
    float y = 0.07f;
    for (const Layer& layer : stack) {
        const MeshData mesh = buildFoodMesh(layer.shape);
        const engine::Image texture = paintFoodTexture(layer.look);
        const Bounds b = boundsOf(mesh);
        // Foods are modelled around their middle, so subtracting the negative b.min.y lifts the
        // underside to y. A food from -0.15 to 0.15 placed at y = 0.07 moves up to 0.22, fills
        // 0.07 to 0.37, and leaves y at 0.37. The sideways offset also sets the turn: 0.2 gives 60
        // degrees, so the layers don't line up.
        renderer.draw(mesh, at({layer.x, y - b.min.y, 0.0f}, 1.0f, layer.x * 300.0f), {&texture});
        y += b.size().y;
    }
    // After the loop y is the top of the stack, so the crown floats one unit above it however many
    // layers there are.
    renderer.draw(buildCrown(), at({0.0f, y + 1.0f, 0.0f}, 1.0f, 20.0f), {&gold, {1.0f, 1.0f}, glm::vec3(1.0f), 0.6f, 30.0f});
    engine::writePng(out / "preview_kitchen.png", renderer.resolve(1));
}

void showroom(const std::filesystem::path& out) {
    const engine::Image standTexture = paintStandTexture();
    const engine::Image pizza = paintFoodTexture(FoodLook::PizzaMargherita);
    const engine::Image wallpaper = paintWallpaper(WallpaperDesign::MintPolka);
    RenderCamera camera;
    camera.eye = {0.0f, 2.4f, -4.6f};
    camera.target = {0.0f, 0.8f, 0.0f};
    camera.fovDegrees = 35.0f;
    for (const bool roll : {false, true}) {
        // A new renderer for each picture, so the food drawn in the first does not show in the
        // second.
        SoftwareRenderer renderer(800, 800, camera);
        const MeshData stand = buildStand();
        renderer.drawShadow(stand, glm::mat4(1.0f), 0.0f);
        renderer.draw(stand, glm::mat4(1.0f), {&standTexture, {1.0f, 1.0f}, glm::vec3(1.0f), 0.3f, 30.0f});
        // The showroom holds its model at (0, 1.1, 0) scaled 0.7 above the stand.
        const glm::mat4 holder = at({0.0f, 1.1f, 0.0f}, 0.7f, 30.0f);
        if (roll) {
            renderer.draw(buildWallpaperRoll(), holder, {&wallpaper});
        } else {
            renderer.draw(buildFoodMesh(FoodShape::Pizza), holder, {&pizza});
        }
        engine::writePng(out / (roll ? "preview_showroom_roll.png" : "preview_showroom_food.png"), renderer.resolve(1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Needs exactly one argument; otherwise it prints the usage and returns 2 before drawing
    // anything. With a folder it writes three pictures, one of the kitchen and two of the
    // showroom.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    kitchen(argv[1]);
    showroom(argv[1]);
    return 0;
}
