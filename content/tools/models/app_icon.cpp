/*
 * Piles the layers on the plate, renders them enlarged over a shadow, shrinks the result and
 * blends it over a round gradient into an opaque square image. The stacking pass comes first
 * because the camera and the shadow need the merged geometry of the finished pile. Its placements
 * are kept for the drawing pass, so the layers appear exactly where they were framed.
 */
#include "content/tools/models/app_icon.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "content/tools/models/paint.h"
#include "content/tools/models/software_renderer.h"
#include "content/tools/models/thumbnails.h"

namespace content {
namespace {

constexpr int kSupersampling = 3;
// Of the frame's half height: the stack's corners stay inside the launchers' safe circle
// (four fifths of the side).
constexpr float kFill = 0.68f;
constexpr float kPlateWellY = 0.07f;
const Colour kCentre = hexColour(0xfff4df);
const Colour kEdge = hexColour(0xf7cf98);

// Each layer sits on the one below, a little off true and turned, as a player stacks them.
glm::mat4 layerPlacement(const MeshData& mesh, float& top, int index) {
    // `top` is the pile's running height and grows by each mesh's own height, so calls must go
    // from the bottom layer up. The nudges repeat every five layers, and z reads two places
    // further on with its sign flipped: layer 1 gets x 0.09 and z -0.05.
    const Bounds bounds = boundsOf(mesh);
    const float nudge[] = {0.0f, 0.09f, -0.06f, 0.05f, -0.04f};
    const float x = nudge[index % 5];
    const float z = -nudge[(index + 2) % 5];
    glm::mat4 placed = glm::translate(glm::mat4(1.0f), glm::vec3(x, top - bounds.min.y, z));
    // Multiplied on the right, so the mesh turns about its own vertical axis before it is moved;
    // the turn leaves its lowest point unchanged.
    placed = glm::rotate(placed, glm::radians(23.0f * static_cast<float>(index)), glm::vec3(0.0f, 1.0f, 0.0f));
    top += bounds.max.y - bounds.min.y;
    return placed;
}

}  // namespace

engine::Image renderAppIcon(int size, const IconLayer& plate, const std::vector<IconLayer>& stack) {
    std::vector<glm::mat4> placements;
    MeshData whole = *plate.mesh;
    float top = kPlateWellY;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        placements.push_back(layerPlacement(*stack[i].mesh, top, static_cast<int>(i)));
        MeshData placed = *stack[i].mesh;
        transform(placed, placements.back());
        append(whole, placed);
    }
    const int side = size * kSupersampling;
    SoftwareRenderer renderer(side, side, framedCamera(whole, viewDirection(24.0f, -18.0f), kFill));
    renderer.drawShadow(whole, glm::mat4(1.0f), boundsOf(whole).min.y);
    RenderMaterial material;
    material.texture = plate.texture;
    renderer.draw(*plate.mesh, glm::mat4(1.0f), material);
    for (std::size_t i = 0; i < stack.size(); ++i) {
        material.texture = stack[i].texture;
        // Set only after the plate is drawn, which keeps the material's default gloss.
        material.specular = 0.12f;
        material.shininess = 20.0f;
        renderer.draw(*stack[i].mesh, placements[i], material);
    }
    const engine::Image drawn = renderer.resolve(kSupersampling);

    // Over the page's cream, glowing in the middle and warmer at the corners.
    engine::Image icon(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 offset = (glm::vec2(x, y) + 0.5f) / static_cast<float>(size) - 0.5f;
            // A corner lies about 0.707 from the middle, so the edge colour is reached just before
            // it.
            const Colour ground = mixColour(kCentre, kEdge, glm::length(offset) / 0.7f);
            const std::uint8_t* over = drawn.pixel(x, y);
            const float alpha = over[3] / 255.0f;
            std::uint8_t* out = icon.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                // Weights the drawn colour by alpha here, so it must not arrive already
                // multiplied.
                const float value = ground[c] * (1.0f - alpha) + over[c] / 255.0f * alpha;
                out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
            }
            out[3] = 255;
        }
    }
    return icon;
}

}  // namespace content
