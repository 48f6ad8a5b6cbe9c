/*
 * Records a frame's meshes and sprites, then sorts and draws them together with GL ES. Between
 * beginFrame and endFrame nothing but the clear reaches GL: meshes wait in an opaque and a
 * transparent list, sprites in the batch. endFrame then runs opaque meshes, transparent meshes,
 * world sprites and screen sprites in that order, each pass relying on GL state set up before it.
 * In the opaque pass a draw's held flag decides whether it comes from the still layer or is drawn
 * straight to the screen.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include <glm/common.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/log.h"
#include "engine/render/colour_space.h"
#include "engine/render/gl.h"
#include "engine/render/shaders.h"
#include "engine/render/vertex_layout.h"

namespace engine {

namespace {

using shaders::MeshShading;

// The arrays indexed by shading, here and in the header, and the list of uniforms in initialise()
// must all have this length; adding a shading means changing each of them.
constexpr int kShadings = 3;

// Where a program has no such uniform the location is -1, which GL ignores.
struct MeshUniforms {
    GLint world, viewProjection, normalMatrix, baseMapScaleOffset, baseMap, colour;
    GLint towardsLight, lightColour, ambient, cameraPosition, specular, shininess;
};

// Filled by position, and every field is a GLint, so the order here must follow the declaration:
// two swapped names would still compile.
MeshUniforms meshUniformsOf(const ShaderProgram& m) {
    return {m.uniform("u_world"),   m.uniform("u_viewProjection"), m.uniform("u_normalMatrix"), m.uniform("u_baseMapScaleOffset"),
            m.uniform("u_baseMap"), m.uniform("u_colour"),         m.uniform("u_towardsLight"), m.uniform("u_lightColour"),
            m.uniform("u_ambient"), m.uniform("u_cameraPosition"), m.uniform("u_specular"),     m.uniform("u_shininess")};
}

// The cheapest shader that gives the draw its look (shaders.h).
MeshShading shadingOf(const MeshDraw& draw) {
    // Unlit wins over the other tests. After it, a flat-faced mesh with specular 0 gets
    // FlatDiffuse, while the same mesh with specular 0.1 needs Lit.
    if (draw.material.unlit) return MeshShading::Unlit;
    if (draw.material.specular == 0.0f && draw.mesh->flatFaces()) return MeshShading::FlatDiffuse;
    return MeshShading::Lit;
}

}  // namespace

// Locations are looked up once, after linking, so drawing never searches by name. mesh is indexed
// by shading, in step with meshPrograms_.
struct Renderer::Uniforms {
    std::array<MeshUniforms, kShadings> mesh;
    GLint layerToClip, spriteTexture, textureIsSrgb;
};

std::unique_ptr<Renderer> Renderer::create(MeshTextureFiltering filtering) {
    // glGetString returns null when no context is current, so this has to be tested before the
    // text is searched.
    const auto* version = glGetString(GL_VERSION);
    if (!version || std::strstr(reinterpret_cast<const char*>(version), "OpenGL ES 3") == nullptr) {
        debugLog(std::string("[render] no current OpenGL ES 3 context (got ") +
                 (version ? reinterpret_cast<const char*>(version) : "none") + ")");
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique. If initialise() fails, the
    // destructor cleans up whatever was made so far.
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->initialise(filtering)) return nullptr;
    return renderer;
}

bool Renderer::initialise(MeshTextureFiltering filtering) {
    static_assert(static_cast<int>(MeshShading::Unlit) + 1 == kShadings);
    for (int shading = 0; shading < kShadings; ++shading) {
        const auto kind = static_cast<MeshShading>(shading);
        meshPrograms_[shading] = ShaderProgram::create(shaders::meshVertex(kind).c_str(), shaders::meshFragment(kind).c_str());
        if (!meshPrograms_[shading].valid()) return false;
    }
    spriteProgram_ = ShaderProgram::create(shaders::spriteVertex, shaders::spriteFragment().c_str());
    if (!spriteProgram_.valid()) return false;
    const ShaderProgram& s = spriteProgram_;
    uniforms_.reset(new Uniforms{
        {meshUniformsOf(meshPrograms_[0]), meshUniformsOf(meshPrograms_[1]), meshUniformsOf(meshPrograms_[2])},
        s.uniform("u_layerToClip"),
        s.uniform("u_texture"),
        s.uniform("u_textureIsSrgb"),
    });

    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    // Bound wherever a draw has no valid texture, so the shaders can sample one in every case.
    white_ = Texture::create(1, 1, whitePixel, {.srgb = false, .mipmaps = false, .wrap = TextureWrap::Repeat});

    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    spriteVertexBuffer_ = buffers[0];
    spriteIndexBuffer_ = buffers[1];
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    spriteVertexArray_ = vertexArray;
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVertexBuffer_);
    // The index buffer binding is stored in the bound vertex array, so it must be made while that
    // array is bound. The vertex buffer is instead captured by each attribute call below, which
    // therefore has to follow its binding.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIndexBuffer_);
    setVertexAttribute(spriteAttributePosition, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
    setVertexAttribute(spriteAttributeUv, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
    setVertexAttribute(spriteAttributeColour, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, colour));
    glBindVertexArray(0);
    if (filtering == MeshTextureFiltering::NearestLevel) {
        // Meshes' textures all tile (TextureWrap::Repeat).
        GLuint sampler = 0;
        glGenSamplers(1, &sampler);
        // Blends four texels of a single mip level, where trilinear filtering reads eight from
        // two. A sampler object overrides the filtering and wrapping of whichever texture shares
        // its unit.
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
        meshSampler_ = sampler;
    }
    // A layer that can't be had doesn't fail the renderer: drawOpaque() asks available() and
    // otherwise draws every mesh in full.
    stillLayer_ = StillLayer::create();
    return true;
}

// Also runs after a failed initialise(), when some names are still 0; GL ignores those when
// deleting.
Renderer::~Renderer() {
    const GLuint vertexArray = spriteVertexArray_;
    const GLuint buffers[2] = {spriteVertexBuffer_, spriteIndexBuffer_};
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(2, buffers);
    if (meshSampler_ != 0) {
        const GLuint sampler = meshSampler_;
        glDeleteSamplers(1, &sampler);
    }
}

void Renderer::beginFrame(const glm::vec4& clearColour, const Viewport& viewport) {
    viewport_ = viewport;
    clearColour_ = clearColour;
    // Clearing a vector keeps its capacity, so steady frames record without allocating. Camera and
    // lighting are left as they were.
    opaque_.clear();
    transparent_.clear();
    sprites_.clear();
    stats_ = {};
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // The last frame may have left clipping or depth writes off; both would limit the clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    // glClear ignores the viewport, so the borders around a smaller viewport are cleared as well.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::drawMesh(const Mesh& mesh, const Material& material, const glm::mat4& world) {
    if (!mesh.valid()) return;
    std::vector<MeshDraw>& draws = material.transparent ? transparent_ : opaque_;
    // depth stays 0 until endFrame(), since the camera may still change. The order number counts
    // within its own list: the third opaque mesh gets 2 however many transparent ones came
    // between.
    draws.push_back({&mesh, material, world, 0.0f, static_cast<std::uint32_t>(draws.size()), false});
}

void Renderer::endFrame() {
    for (std::vector<MeshDraw>* draws : {&opaque_, &transparent_}) {
        for (MeshDraw& draw : *draws) {
            const glm::vec3 centre = glm::vec3(draw.world * glm::vec4(draw.mesh->boundsCentre(), 1.0f));
            // Distance along the view direction, not straight-line distance: from the origin
            // looking along +Z, a centre at (3, 0, 10) has depth 10.
            draw.depth = glm::dot(centre - camera_.position, camera_.forward());
            // A broken transform must not break the sort's ordering (std::sort relies on it).
            if (!std::isfinite(draw.depth)) draw.depth = 0.0f;
        }
    }
    // Submission order breaks ties, so frames are reproducible; std::sort needs no buffer, where
    // std::stable_sort would allocate one every frame.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth != b.depth ? a.depth < b.depth : a.order < b.order; });
    // Far to near, because each transparent surface blends over what is already there. The opaque
    // list goes near to far so that the depth test can reject hidden pixels before they are
    // shaded.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth != b.depth ? a.depth > b.depth : a.order < b.order; });

    // Under a screen that hides it (a loading panel) the world costs a software rasteriser a
    // whole frame's shading for nothing.
    const bool worldShown = !screenCovered();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // front faces are wound clockwise, as in every left-handed engine
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (worldShown) drawOpaque();

    // Why alpha has its own factors: drawing alpha 0.5 over 1 leaves 0.5 + 1 * 0.5 = 1, whereas
    // the colour factors would leave 0.25 + 0.5 = 0.75.
    glEnable(GL_BLEND);
    // Colour blends with straight alpha; alpha accumulates coverage so the target stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque meshes hide what lies behind them, but transparent surfaces
    // no longer block one another.
    glDepthMask(GL_FALSE);  // from here on: transparent meshes, then sprites
    if (worldShown) drawMeshes(transparent_, false);

    glDisable(GL_CULL_FACE);
    // Needed even when the world is hidden: both sprite passes draw from this one buffer.
    uploadSprites();
    if (worldShown) drawSprites(SpriteSpace::World);
    // Screen sprites cover the world whatever its depth, and each other in the order they were
    // recorded.
    glDisable(GL_DEPTH_TEST);
    drawSprites(SpriteSpace::Screen);

    // The last sprite run may have left its clip rectangle on.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Settled meshes come from the still layer, drawn into it only when the layer goes stale; if
// the layer fails, this frame and the rest are drawn in full.
void Renderer::drawOpaque() {
    // held is false when a mesh is submitted; planning is what marks the draws that belong to the
    // layer.
    StillPlan plan =
        stillLayer_.available() ? stillDraws_.plan({viewport_, camera_, lighting_, clearColour_}, opaque_) : StillPlan::DrawAll;
    if (plan == StillPlan::Rebuild) {
        if (stillLayer_.beginDrawing(viewport_, clearColour_)) {
            // Only held draws go into the layer. The others are drawn on top of its copy by the
            // last line of this method.
            drawMeshes(opaque_, true);
            stillLayer_.endDrawing(viewport_);
        } else {
            plan = StillPlan::DrawAll;
        }
    }
    // Copied before the remaining meshes are drawn, as a later copy would cover them. A failure
    // here still leaves time to draw everything.
    if (plan != StillPlan::DrawAll && !stillLayer_.copyToScreen(viewport_)) plan = StillPlan::DrawAll;
    if (plan == StillPlan::DrawAll) {
        // Forgetting the layer keeps later frames from reusing it, and clearing held makes the
        // final call draw every opaque mesh.
        stillDraws_.forgetLayer();
        for (MeshDraw& draw : opaque_) draw.held = false;
    }
    // Counted after the fallback, so it is 0 whenever everything is drawn in full.
    const auto held = static_cast<int>(std::count_if(opaque_.begin(), opaque_.end(), [](const MeshDraw& d) { return d.held; }));
    stats_.stillMeshes = held;
    // With 10 opaque meshes, 7 of them held, a rebuild counts 7 + 3 as drawMeshes() runs twice. On
    // reuse only the 3 are drawn, so the 7 are added here.
    if (plan == StillPlan::Reuse) stats_.meshDraws += held;  // in the frame without being drawn
    drawMeshes(opaque_, false);
}

void Renderer::drawMeshes(const std::vector<MeshDraw>& draws, bool held) {
    // With nothing to draw, no GL state is touched.
    if (std::none_of(draws.begin(), draws.end(), [&](const MeshDraw& d) { return d.held == held; })) return;
    const Uniforms& u = *uniforms_;
    const glm::mat4 viewProjection = camera_.viewProjectionMatrix();
    const glm::vec3 towardsLight = -glm::normalize(lighting_.direction);
    // Converted to linear before scaling, since intensity multiplies light and not its sRGB
    // encoding.
    const glm::vec3 lightColour = srgbToLinear(lighting_.colour) * lighting_.intensity;
    const glm::vec3 ambient = srgbToLinear(lighting_.ambient);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, meshSampler_);
    int bound = -1;
    // Uniforms belong to a program and survive a switch to another, so once per program and call
    // is enough: Lit, Unlit, Lit makes three switches but sets the shared values twice.
    std::array<bool, kShadings> frameSet{};  // the uniforms every draw shares, per program
    for (const MeshDraw& draw : draws) {
        if (draw.held != held) continue;
        const int shading = static_cast<int>(shadingOf(draw));
        const MeshUniforms& m = u.mesh[shading];
        if (shading != bound) {
            glUseProgram(meshPrograms_[shading].glId());
            bound = shading;
        }
        if (!frameSet[shading]) {
            glUniformMatrix4fv(m.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniform3fv(m.towardsLight, 1, glm::value_ptr(towardsLight));
            glUniform3fv(m.lightColour, 1, glm::value_ptr(lightColour));
            glUniform3fv(m.ambient, 1, glm::value_ptr(ambient));
            glUniform3fv(m.cameraPosition, 1, glm::value_ptr(camera_.position));
            glUniform1i(m.baseMap, 0);
            frameSet[shading] = true;
        }
        const Material& material = draw.material;
        glUniformMatrix4fv(m.world, 1, GL_FALSE, glm::value_ptr(draw.world));
        // The inverse transpose keeps normals perpendicular under uneven scale. Doubling x turns
        // the normal (1, 1, 0) into (0.5, 1, 0) and the tangent (1, -1, 0) into (2, -1, 0), whose
        // dot product is still 0.
        glUniformMatrix3fv(m.normalMatrix, 1, GL_FALSE, glm::value_ptr(glm::inverseTranspose(glm::mat3(draw.world))));
        glUniform4f(m.baseMapScaleOffset, material.baseMapScale.x, material.baseMapScale.y, material.baseMapOffset.x,
                    material.baseMapOffset.y);
        glUniform4fv(m.colour, 1, glm::value_ptr(srgbToLinear(material.colour)));
        glUniform1f(m.specular, material.specular);
        glUniform1f(m.shininess, material.shininess);
        glBindTexture(GL_TEXTURE_2D, textureOrWhite(material.baseMap.get()));
        glBindVertexArray(draw.mesh->glVertexArray());
        glDrawElements(GL_TRIANGLES, draw.mesh->indexCount(), GL_UNSIGNED_INT, nullptr);
        ++stats_.meshDraws;
    }
    // Left bound, the sampler would override the filtering and wrapping of the sprites' textures
    // on the same unit.
    glBindSampler(0, 0);
}

// Errs towards false, which only costs drawing time; a wrong true would make the world vanish.
// Each quad is tested alone, so two halves that together fill the screen don't count.
bool Renderer::screenCovered() const {
    const std::span<const SpriteVertex> vertices = sprites_.vertices();
    const std::span<const SpriteLayer> layers = sprites_.layers();
    const auto left = static_cast<float>(viewport_.x);
    const auto bottom = static_cast<float>(viewport_.y);
    const float right = left + static_cast<float>(viewport_.width);
    const float top = bottom + static_cast<float>(viewport_.height);
    for (const SpriteRun& run : sprites_.runs()) {
        // A valid texture may have see-through texels, so its run can't prove cover. An invalid
        // one is drawn with the white pixel and still counts.
        if (layers[run.layer].space != SpriteSpace::Screen || run.clip || (run.texture && run.texture->valid())) continue;
        for (std::uint32_t quad = run.firstQuad; quad < run.firstQuad + run.quadCount; ++quad) {
            const SpriteVertex* corner = &vertices[static_cast<std::size_t>(quad) * 4];
            glm::vec2 low = corner[0].position;
            glm::vec2 high = corner[0].position;
            bool opaque = true;
            for (int i = 0; i < 4; ++i) {
                low = glm::min(low, corner[i].position);
                high = glm::max(high, corner[i].position);
                opaque = opaque && corner[i].colour.a >= 1.0f;
            }
            // An upright rectangle: every corner on its bounds in both directions.
            bool upright = true;
            // Bounds alone would mislead for a turned quad: a square standing on its corner can
            // have bounds larger than the viewport and leave the viewport's corners bare.
            for (int i = 0; i < 4; ++i)
                upright = upright && (corner[i].position.x == low.x || corner[i].position.x == high.x) &&
                          (corner[i].position.y == low.y || corner[i].position.y == high.y);
            if (opaque && upright && low.x <= left && low.y <= bottom && high.x >= right && high.y >= top) return true;
        }
    }
    return false;
}

void Renderer::uploadSprites() {
    const std::span<const SpriteVertex> vertices = sprites_.vertices();
    if (vertices.empty()) return;
    const auto quadCount = static_cast<std::uint32_t>(vertices.size() / 4);
    glBindVertexArray(spriteVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVertexBuffer_);
    // Replaces the whole store each frame, so the driver can hand out fresh memory while the GPU
    // still reads the last frame's.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    // Indices depend only on a quad's number, so those already uploaded stay right and are rebuilt
    // only when there are too few.
    if (quadCount <= spriteIndexCapacity_) return;
    // Room for twice as many quads, so a UI that grows a sprite at a time rarely comes back here.
    const std::uint32_t capacity = std::max(quadCount, 2 * spriteIndexCapacity_);
    // Two triangles per quad over its corners in order: 0-1-2 and 0-2-3.
    std::vector<std::uint32_t> indices;
    // Growing from a capacity of 40 for 41 quads gives max(41, 80) = 80.
    indices.reserve(static_cast<std::size_t>(capacity) * 6);
    // Quad 2 starts at corner 8 and gets 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t q = 0; q < capacity; ++q) {
        const std::uint32_t c = q * 4;
        indices.insert(indices.end(), {c, c + 1, c + 2, c, c + 2, c + 3});
    }
    // Goes to the sprite index buffer through the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    spriteIndexCapacity_ = capacity;
}

void Renderer::drawSprites(SpriteSpace space) {
    const std::span<const SpriteRun> runs = sprites_.runs();
    const std::span<const SpriteLayer> layers = sprites_.layers();
    const bool any = std::any_of(runs.begin(), runs.end(), [&](const SpriteRun& run) { return layers[run.layer].space == space; });
    if (!any) return;

    const Uniforms& u = *uniforms_;
    glUseProgram(spriteProgram_.glId());
    glBindVertexArray(spriteVertexArray_);
    glUniform1i(u.spriteTexture, 0);
    glActiveTexture(GL_TEXTURE0);

    // Maps window pixels to clip space, y upwards: with viewport x 100 and width 800, pixel 100
    // lands on -1 and 900 on 1.
    const glm::mat4 screenToClip = glm::ortho(static_cast<float>(viewport_.x), static_cast<float>(viewport_.x + viewport_.width),
                                              static_cast<float>(viewport_.y), static_cast<float>(viewport_.y + viewport_.height));
    const glm::mat4 worldToClip = camera_.viewProjectionMatrix();
    for (const SpriteRun& run : runs) {
        const SpriteLayer& layer = layers[run.layer];
        if (layer.space != space) continue;
        const glm::mat4 layerToClip = space == SpriteSpace::Screen ? screenToClip : worldToClip * layer.layerToWorld;
        glUniformMatrix4fv(u.layerToClip, 1, GL_FALSE, glm::value_ptr(layerToClip));
        const bool textured = run.texture && run.texture->valid();
        glUniform1i(u.textureIsSrgb, textured && run.texture->srgb() ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, textureOrWhite(run.texture));
        if (run.clip) {
            // Whole pixels that the rectangle touches.
            const PixelRect& clip = *run.clip;
            // From x 10.4 with width 5.2, the scissor runs from 10 to ceil(15.6) = 16. Negative
            // sizes count as 0, because glScissor rejects them and would keep the previous run's
            // rectangle.
            const auto left = static_cast<GLint>(std::floor(clip.x));
            const auto bottom = static_cast<GLint>(std::floor(clip.y));
            const auto right = static_cast<GLint>(std::ceil(clip.x + std::max(clip.width, 0.0f)));
            const auto top = static_cast<GLint>(std::ceil(clip.y + std::max(clip.height, 0.0f)));
            glEnable(GL_SCISSOR_TEST);
            glScissor(left, bottom, right - left, top - bottom);
        } else {
            // Keeps an earlier run's clip from cutting this one.
            glDisable(GL_SCISSOR_TEST);
        }
        // The offset is in bytes: a run starting at quad 3 skips 3 * 6 * 4 = 72. Indices count
        // corners from the start of the buffer, so no base vertex is needed.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++stats_.spriteDraws;
    }
}

std::uint32_t Renderer::textureOrWhite(const Texture* texture) const {
    return texture && texture->valid() ? texture->glId() : white_.glId();
}

}  // namespace engine
