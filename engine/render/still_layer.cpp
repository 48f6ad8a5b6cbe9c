/*
 * Keeps a colour and a depth renderbuffer behind one framebuffer object, lets the caller draw into
 * them, and blits both into the default framebuffer. create() picks the formats and makes the GL
 * names; beginDrawing() gives them storage, endDrawing() returns to the window, and copyToScreen()
 * can then run on any number of frames. depthFormat_ doubles as the on/off switch: a failure sets
 * it to 0, and from then on beginDrawing() and copyToScreen() return false at once.
 */
#include "engine/render/still_layer.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl.h"

namespace engine {
namespace {

// Whether the default framebuffer keeps alpha: the layer's colour matches it, so that its
// pixels are converted and rounded exactly as the window's are.
GLenum matchingColourFormat() {
    GLint alphaBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
    return alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
}

// The depth format of the default framebuffer, or 0 when the layer cannot copy into it.
GLenum matchingDepthFormat() {
    // Clears errors left by earlier GL calls, so that the check below sees only those of these
    // queries.
    while (glGetError() != GL_NO_ERROR) {}
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    GLint depthBits = 0;
    GLint stencilBits = 0;
    GLint componentType = GL_NONE;
    // Without a depth buffer the size and type queries would themselves be GL errors.
    if (type != GL_NONE) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &componentType);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    }
    if (glGetError() != GL_NO_ERROR || sampleBuffers != 0 || type == GL_NONE || componentType == GL_FLOAT) return 0;
    // A depth blit needs identical formats, so stencil bits matter although only depth is copied:
    // 24 bits with 8 of stencil needs the packed format. Other combinations, such as 16 with 8,
    // give 0 and keep the layer off.
    if (depthBits == 24) return stencilBits == 8 ? GL_DEPTH24_STENCIL8 : stencilBits == 0 ? GL_DEPTH_COMPONENT24 : 0;
    if (depthBits == 16 && stencilBits == 0) return GL_DEPTH_COMPONENT16;
    return 0;
}

}  // namespace

StillLayer StillLayer::create() {
    StillLayer layer;
    layer.depthFormat_ = matchingDepthFormat();
    // Returns before any GL object is made, so an unavailable layer has nothing to delete.
    if (!layer.available()) return layer;
    layer.colourFormat_ = matchingColourFormat();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    layer.framebuffer_ = framebuffer;
    GLuint renderbuffers[2] = {};
    glGenRenderbuffers(2, renderbuffers);
    layer.colour_ = renderbuffers[0];
    layer.depth_ = renderbuffers[1];
    return layer;
}

StillLayer::~StillLayer() {
    // Tests the framebuffer name rather than available(), because a layer switched off after a
    // failure still owns its objects.
    if (framebuffer_ == 0) return;
    const GLuint framebuffer = framebuffer_;
    const GLuint renderbuffers[2] = {colour_, depth_};
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(2, renderbuffers);
}

// The members start at their defaults, so the swap leaves other with zeros and its destructor
// deletes nothing.
StillLayer::StillLayer(StillLayer&& other) noexcept { swap(other); }

// The objects held until now pass to other and are deleted when it is destroyed.
StillLayer& StillLayer::operator=(StillLayer&& other) noexcept {
    swap(other);
    return *this;
}

void StillLayer::swap(StillLayer& other) noexcept {
    std::swap(depthFormat_, other.depthFormat_);
    std::swap(colourFormat_, other.colourFormat_);
    std::swap(framebuffer_, other.framebuffer_);
    std::swap(colour_, other.colour_);
    std::swap(depth_, other.depth_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
}

bool StillLayer::beginDrawing(const Viewport& viewport, const glm::vec4& clearColour) {
    if (!available()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Storage is made again only when the size changes; a viewport that merely moves keeps the
    // buffers, since its x and y play no part here.
    if (viewport.width != width_ || viewport.height != height_) {
        width_ = viewport.width;
        height_ = viewport.height;
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, colourFormat_, width_, height_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat_, width_, height_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthFormat_ == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            debugLog("[render] cannot make a " + std::to_string(width_) + "x" + std::to_string(height_) +
                     " still layer; drawing every mesh from now on");
            depthFormat_ = 0;
            // The viewport has not been touched yet, so restoring the binding is enough for the
            // caller to go on drawing to the window.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    // The layer always starts at its own corner; copyToScreen() adds the offset. With a viewport
    // 800 wide at x = 100, layer columns 0 to 799 land on window columns 100 to 899.
    glViewport(0, 0, width_, height_);
    glClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    // glClear obeys the depth mask, colour mask and scissor, so the caller must have depth and
    // colour writes on and no scissor cutting into the layer.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void StillLayer::endDrawing(const Viewport& viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

bool StillLayer::copyToScreen(const Viewport& viewport) {
    // A size mismatch means the contents belong to another viewport size. This refuses the copy
    // without a log line and leaves the layer available.
    if (!available() || viewport.width != width_ || viewport.height != height_) return false;
    while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Depth goes along so that meshes drawn afterwards are hidden correctly by the held ones. GL
    // allows a depth blit only with GL_NEAREST, and since both rectangles have the same size, no
    // pixel is resampled.
    glBlitFramebuffer(0, 0, width_, height_, viewport.x, viewport.y, viewport.x + width_, viewport.y + height_,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets the read and draw bindings together, undoing both binds above.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        debugLog("[render] cannot copy the still layer (GL error " + std::to_string(error) + "); drawing every mesh from now on");
        depthFormat_ = 0;
        return false;
    }
    return true;
}

}  // namespace engine
