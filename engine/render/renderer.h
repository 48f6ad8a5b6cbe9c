// Draws one frame: meshes with materials under one directional light, then the sprite layers.
//
//     renderer->beginFrame(clearColour, viewport);
//     renderer->setCamera(camera);                 // used at endFrame(); its viewport should match
//     renderer->drawMesh(mesh, material, world);   // any number, any order
//     renderer->sprites().beginScreenLayer(); ...  // UI quads, see sprite_batch.h
//     renderer->endFrame();                        // sorts and draws everything
//
// Opaque meshes are drawn near to far, transparent ones far to near (by the centre of their
// bounds). Opaque meshes drawn the same way for several frames in a row, under the same camera
// and light, are kept in a still layer and copied in rather than drawn again (still_draws.h),
// where the default framebuffer allows it. Meshes and textures passed in must stay alive until
// endFrame(); materials are copied. Needs the current GL ES 3.0 context for its whole life.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_draw.h"
#include "engine/render/shader_program.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/still_draws.h"
#include "engine/render/still_layer.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"

namespace engine {

struct FrameStats {
    int meshDraws = 0;    // meshes in the frame, drawn or copied in
    int stillMeshes = 0;  // of those, from the still layer
    int spriteDraws = 0;  // draw calls for sprite runs
};

// How finely meshes' textures are sampled. On a software rasteriser most of a full frame goes
// to filtering texels, and blending two mip levels doubles it: there a mesh's texture comes
// from the nearest level, filtered within it, which looks the same but for the rare seam
// where one level gives way to the next on a surface seen at a slant.
enum class MeshTextureFiltering { Trilinear, NearestLevel };

class Renderer {
public:
    // Null (and a log line) when there is no usable GL ES 3.0 context or a shader fails.
    static std::unique_ptr<Renderer> create(MeshTextureFiltering filtering = MeshTextureFiltering::Trilinear);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // clearColour is sRGB.
    void beginFrame(const glm::vec4& clearColour, const Viewport& viewport);
    void setCamera(const Camera& camera) { camera_ = camera; }
    void setLighting(const Lighting& lighting) { lighting_ = lighting; }  // kept across frames
    void drawMesh(const Mesh& mesh, const Material& material, const glm::mat4& world);
    SpriteBatch& sprites() { return sprites_; }
    void endFrame();

    const FrameStats& lastFrameStats() const { return stats_; }

private:
    struct Uniforms;

    Renderer() = default;
    bool initialise(MeshTextureFiltering filtering);
    // Those of the draws whose `held` is as given.
    void drawMeshes(const std::vector<MeshDraw>& draws, bool held);
    void drawOpaque();
    // An untextured, opaque, unclipped screen sprite over the whole viewport: nothing of the
    // world shows.
    bool screenCovered() const;
    void uploadSprites();
    void drawSprites(SpriteSpace space);
    std::uint32_t textureOrWhite(const Texture* texture) const;

    std::array<ShaderProgram, 3> meshPrograms_;  // by shading (shaders.h)
    ShaderProgram spriteProgram_;
    std::unique_ptr<Uniforms> uniforms_;
    Texture white_;
    std::uint32_t meshSampler_ = 0;  // 0: each texture's own filtering
    std::uint32_t spriteVertexArray_ = 0;
    std::uint32_t spriteVertexBuffer_ = 0;
    std::uint32_t spriteIndexBuffer_ = 0;
    std::uint32_t spriteIndexCapacity_ = 0;  // in quads

    Viewport viewport_;
    glm::vec4 clearColour_{0.0f};
    Camera camera_;
    Lighting lighting_;
    std::vector<MeshDraw> opaque_;
    std::vector<MeshDraw> transparent_;
    SpriteBatch sprites_;
    StillDraws stillDraws_;
    StillLayer stillLayer_;
    FrameStats stats_;
};

}  // namespace engine
