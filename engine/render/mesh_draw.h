// One mesh queued for a frame, as the Renderer keeps it from drawMesh() to endFrame().
#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

struct MeshDraw {
    const Mesh* mesh = nullptr;
    Material material;
    glm::mat4 world{1.0f};
    float depth = 0.0f;       // of its bounds' centre along the camera's forward axis
    std::uint32_t order = 0;  // of submission, to break ties in depth
    bool held = false;        // comes from the still layer this frame (still_draws.h)
};

}  // namespace engine
