// Which of a frame's opaque draws the still layer (still_layer.h) may hold: on a software
// rasteriser most of a frame goes to shading pixels, and most of a scene (the kitchen, a
// frozen stack) looks the same from one frame to the next. A draw has settled once it has
// been drawn the same way - same mesh, material and transform, under the same camera, light,
// viewport and clear colour - for kSettleFrames frames in a row. The layer is drawn from the
// settled draws once; later frames copy it in and draw only the rest, until one of the held
// draws changes or goes, or the setting changes, or more draws settle. No GL, no allocation
// once its lists have grown to the scene's size. Used by the Renderer every frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_draw.h"
#include "engine/render/viewport.h"

namespace engine {

// Everything besides the draws that a frame's pixels depend on.
struct FrameSetting {
    Viewport viewport;
    Camera camera;
    Lighting lighting;
    glm::vec4 clearColour{0.0f};
};

enum class StillPlan {
    DrawAll,  // nothing settled: draw every mesh, leave the layer alone
    Rebuild,  // draw the held meshes into the layer, copy it in, draw the rest
    Reuse,    // copy the layer in (it holds the held meshes already), draw the rest
};

class StillDraws {
public:
    // A mesh that moves only now and then (on a physics step, in a tween's last frames) must
    // not have the layer drawn again each time it pauses.
    static constexpr int kSettleFrames = 10;

    // Sets `held` on the opaque draws that come from the layer this frame: for Reuse those it
    // holds, for Rebuild those it is to hold.
    StillPlan plan(const FrameSetting& setting, std::span<MeshDraw> opaque);
    // The layer could not be drawn or copied this frame: what it holds is unknown.
    void forgetLayer();

private:
    struct Seen {
        std::uint64_t hash = 0;
        const Mesh* mesh = nullptr;
        Material material;
        glm::mat4 world{1.0f};
        int sameFrames = 0;       // frames in a row it has looked like this
        std::uint32_t index = 0;  // in this frame's opaque draws
    };
    // Sorted by hash.
    static const Seen* find(const std::vector<Seen>& seen, std::uint64_t hash, const Mesh* mesh, const Material& material,
                            const glm::mat4& world);
    static const Seen* find(const std::vector<Seen>& seen, const Seen& entry);

    bool hasLast_ = false;
    FrameSetting lastSetting_;
    std::vector<Seen> last_;  // last frame's opaque draws
    std::vector<Seen> now_;
    bool layerValid_ = false;
    FrameSetting layerSetting_;
    std::vector<Seen> layer_;  // what the layer holds
};

}  // namespace engine
