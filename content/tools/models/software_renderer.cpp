/*
 * Draws triangle meshes on the CPU into colour, depth and shadow buffers, then averages them down
 * to an image with a transparent background. draw and drawShadow both pass vertices through
 * project and fill through rasterise but write to separate buffers, so shadows can be drawn before
 * or after the meshes, as long as both precede resolve. draw settles overlaps by depth, and
 * resolve puts shadow beneath whatever draw left uncovered. Nothing here clears the buffers, so
 * later draws add to the same picture.
 */
#include "content/tools/models/software_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace content {
namespace {

// drawShadow divides by the y of this vector, so it must stay above zero.
const glm::vec3 kKeyLight = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.5f));  // towards the light
const glm::vec3 kFillLight = glm::normalize(glm::vec3(0.7f, 0.25f, -0.45f));

// Twice the signed area of triangle a, b, p; the sign tells which side of line ab holds p. Points
// (0,0), (4,0), (0,2) give 8.
float edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Calls visit(x, y, barycentric) for every pixel centre inside the screen triangle.
template <typename Visit>
void rasterise(int width, int height, glm::vec2 a, glm::vec2 b, glm::vec2 c, Visit&& visit) {
    const float area = edge(a, b, c);
    if (std::abs(area) < 1e-12f) {
        return;
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Each weight comes from the edge opposite its vertex. Dividing by the signed area
            // makes them positive inside for both windings, which drawShadow needs because it does
            // not cull.
            const glm::vec3 w(edge(b, c, p) / area, edge(c, a, p) / area, edge(a, b, p) / area);
            if (w.x >= 0.0f && w.y >= 0.0f && w.z >= 0.0f) {
                visit(x, y, w);
            }
        }
    }
}

// Two rounds of a horizontal and a vertical pass give a smoother falloff than one box. The scratch
// buffer is needed because the running sum still reads values that an in-place pass would have
// overwritten.
void boxBlur(std::vector<float>& values, int width, int height, int radius) {
    std::vector<float> scratch(values.size());
    const auto pass = [&](const std::vector<float>& from, std::vector<float>& to, bool horizontal) {
        const int length = horizontal ? width : height;
        const int lines = horizontal ? height : width;
        for (int line = 0; line < lines; ++line) {
            const auto at = [&](int i) {
                const int clamped = std::clamp(i, 0, length - 1);
                return static_cast<std::size_t>(horizontal ? line * width + clamped : clamped * width + line);
            };
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i) {
                sum += from[at(i)];
            }
            for (int i = 0; i < length; ++i) {
                to[at(i)] = sum / static_cast<float>(2 * radius + 1);
                // Slides the window on by one, so the cost per pixel does not grow with radius.
                // With radius 1, v0 + v0 + v1 at i = 0 becomes v0 + v1 + v2; positions past an end
                // repeat the border value.
                sum += from[at(i + radius + 1)] - from[at(i - radius)];
            }
        }
    };
    for (int round = 0; round < 2; ++round) {
        pass(values, scratch, true);
        pass(scratch, values, false);
    }
}

}  // namespace

glm::vec4 sampleImage(const engine::Image& image, glm::vec2 uv) {
    // Texel centres lie at half steps, matching paintImage: uv.x = 0.125 on a width of 4 gives 0,
    // exactly the first texel.
    const float fx = uv.x * static_cast<float>(image.width) - 0.5f;
    const float fy = uv.y * static_cast<float>(image.height) - 0.5f;
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const auto texel = [&](float xf, float yf) {
        const int x = ((static_cast<int>(xf) % image.width) + image.width) % image.width;
        const int y = ((static_cast<int>(yf) % image.height) + image.height) % image.height;
        const std::uint8_t* p = image.pixel(x, y);
        return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    };
    const glm::vec4 top = glm::mix(texel(x0f, y0f), texel(x0f + 1.0f, y0f), tx);
    const glm::vec4 bottom = glm::mix(texel(x0f, y0f + 1.0f), texel(x0f + 1.0f, y0f + 1.0f), tx);
    return glm::mix(top, bottom, ty);
}

SoftwareRenderer::SoftwareRenderer(int width, int height, const RenderCamera& camera)
    : width_(width),
      height_(height),
      camera_(camera),
      colour_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), glm::vec4(0.0f)),
      depth_(colour_.size(), std::numeric_limits<float>::max()),
      shadow_(colour_.size(), 0.0f) {
    // Left-handed: right = up x forward.
    forward_ = glm::normalize(camera.target - camera.eye);
    // The camera must not look straight up or down: the cross product would be zero and have no
    // direction.
    right_ = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward_));
    up_ = glm::cross(forward_, right_);
    // Focal length in pixels from the vertical field of view: height 600 at 90 degrees gives 300.
    focal_ = 0.5f * static_cast<float>(height) / std::tan(glm::radians(camera.fovDegrees) * 0.5f);
}

// Points behind the eye or less than 0.01 ahead fail and leave out untouched. Both callers then
// drop the whole triangle instead of clipping it, so large surfaces near the camera need cutting
// into smaller triangles.
bool SoftwareRenderer::project(glm::vec3 world, Projected& out) const {
    const glm::vec3 d = world - camera_.eye;
    const glm::vec3 view(glm::dot(d, right_), glm::dot(d, up_), glm::dot(d, forward_));
    if (view.z < 0.01f) {
        return false;
    }
    out.screen = {0.5f * static_cast<float>(width_) + view.x / view.z * focal_,
                  0.5f * static_cast<float>(height_) - view.y / view.z * focal_};
    out.depth = view.z;
    return true;
}

glm::vec3 SoftwareRenderer::shade(glm::vec3 normal, glm::vec3 world, glm::vec2 uv, const RenderMaterial& material) const {
    // Blending vertex normals shortens them, and a scaling model matrix changes their length.
    const glm::vec3 n = glm::normalize(normal);
    const glm::vec3 albedo =
        (material.texture ? glm::vec3(sampleImage(*material.texture, uv * material.uvScale)) : glm::vec3(1.0f)) * material.tint;
    const glm::vec3 toEye = glm::normalize(camera_.eye - world);
    const float key = std::max(glm::dot(n, kKeyLight), 0.0f);
    const float fill = std::max(glm::dot(n, kFillLight), 0.0f);
    const float ambient = 0.36f + 0.12f * n.y;
    const float highlight = std::pow(std::max(glm::dot(n, glm::normalize(kKeyLight + toEye)), 0.0f), material.shininess);
    // The highlight is dropped where the key light is behind the surface. The sum can pass 1; draw
    // clamps it.
    return albedo * (ambient + 0.72f * key + 0.22f * fill) + glm::vec3(material.specular * highlight * (key > 0.0f ? 1.0f : 0.0f));
}

void SoftwareRenderer::draw(const MeshData& mesh, const glm::mat4& model, const RenderMaterial& material) {
    // Normals go through the model's own 3x3 part, which suits rotation and uniform scale; uneven
    // scale would tilt them off the surface.
    const glm::mat3 normalMatrix(model);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 world[3];
        Projected screen[3];
        bool visible = true;
        for (int k = 0; k < 3; ++k) {
            world[k] = glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[t + static_cast<std::size_t>(k)]].position, 1.0f));
            visible = visible && project(world[k], screen[k]);
        }
        // Front faces are those whose vertex order makes this cross product point towards the eye,
        // so a mirroring model matrix would swap front and back.
        const glm::vec3 facing = glm::cross(world[1] - world[0], world[2] - world[0]);
        if (!visible || glm::dot(facing, camera_.eye - world[0]) <= 0.0f) {
            continue;
        }
        const engine::Vertex* v[3] = {&mesh.vertices[mesh.indices[t]], &mesh.vertices[mesh.indices[t + 1]],
                                      &mesh.vertices[mesh.indices[t + 2]]};
        rasterise(width_, height_, screen[0].screen, screen[1].screen, screen[2].screen, [&](int x, int y, glm::vec3 w) {
            // Perspective-correct weights.
            const glm::vec3 pw(w.x / screen[0].depth, w.y / screen[1].depth, w.z / screen[2].depth);
            const float sum = pw.x + pw.y + pw.z;
            // The reciprocal of depth is what varies evenly over the screen. Halfway between
            // vertices at depths 1 and 3, sum is 0.667, depth is 1.5 and the weights in b are 0.75
            // and 0.25.
            const float depth = 1.0f / sum;
            const auto i = static_cast<std::size_t>(y * width_ + x);
            if (depth >= depth_[i]) {
                return;
            }
            const glm::vec3 b = pw / sum;
            const glm::vec3 normal = normalMatrix * (v[0]->normal * b.x + v[1]->normal * b.y + v[2]->normal * b.z);
            const glm::vec2 uv = v[0]->uv * b.x + v[1]->uv * b.y + v[2]->uv * b.z;
            const glm::vec3 position = world[0] * b.x + world[1] * b.y + world[2] * b.z;
            depth_[i] = depth;
            colour_[i] = glm::vec4(glm::clamp(shade(normal, position, uv, material), 0.0f, 1.0f), 1.0f);
        });
    }
}

void SoftwareRenderer::drawShadow(const MeshData& mesh, const glm::mat4& model, float groundY) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        Projected screen[3];
        bool visible = true;
        for (int k = 0; k < 3; ++k) {
            glm::vec3 p = glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[t + static_cast<std::size_t>(k)]].position, 1.0f));
            // Slides the vertex along the light until its y equals groundY: one unit of height
            // moves it about 0.53 in x and 0.59 in z.
            p -= kKeyLight * ((p.y - groundY) / kKeyLight.y);
            visible = visible && project(p, screen[k]);
        }
        if (visible) {
            // There is no culling or depth test: the mask just records that something blocks the
            // light, and overlapping triangles write the same 1.
            rasterise(width_, height_, screen[0].screen, screen[1].screen, screen[2].screen,
                      [&](int x, int y, glm::vec3) { shadow_[static_cast<std::size_t>(y * width_ + x)] = 1.0f; });
        }
    }
}

engine::Image SoftwareRenderer::resolve(int factor, float shadowStrength) const {
    std::vector<float> shadow = shadow_;
    boxBlur(shadow, width_, height_, std::max(1, width_ / 80));
    // factor must be at least 1; rows and columns left over from the division are dropped.
    engine::Image image(width_ / factor, height_ / factor);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < factor; ++sy) {
                for (int sx = 0; sx < factor; ++sx) {
                    const auto i = static_cast<std::size_t>((y * factor + sy) * width_ + x * factor + sx);
                    // c is either opaque or all zero, so empty samples bring no colour and the sum
                    // is weighted by alpha.
                    const glm::vec4 c = colour_[i];
                    // Shadow is black, under whatever was drawn.
                    sum += c + glm::vec4(0.0f, 0.0f, 0.0f, shadow[i] * shadowStrength) * (1.0f - c.a);
                }
            }
            sum /= static_cast<float>(factor * factor);
            // Dividing by alpha undoes that weighting: one white sample and three empty ones
            // average to 0.25 in every channel, stored as white with alpha 0.25 rather than as
            // dark grey.
            const glm::vec3 straight = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            std::uint8_t* p = image.pixel(x, y);
            for (int k = 0; k < 3; ++k) {
                p[k] = static_cast<std::uint8_t>(std::lround(std::clamp(straight[k], 0.0f, 1.0f) * 255.0f));
            }
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f));
        }
    }
    return image;
}

}  // namespace content
