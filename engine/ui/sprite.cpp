#include "engine/ui/sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::fromPixels(int width, int height, std::vector<std::uint8_t> rgba, SpriteBorder border) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return nullptr;
    std::shared_ptr<Sprite> sprite(new Sprite(width, height, border));
    sprite->pixels_ = std::move(rgba);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::fromTexture(Texture texture, SpriteBorder border) {
    if (!texture.valid()) return nullptr;
    std::shared_ptr<Sprite> sprite(new Sprite(texture.width(), texture.height(), border));
    sprite->texture_ = std::move(texture);
    return sprite;
}

void Sprite::upload() {
    if (!needsUpload()) return;
    texture_ = Texture::create(width_, height_, pixels_, {.srgb = true, .mipmaps = true, .wrap = TextureWrap::Clamp});
    // Kept only until the GPU has them: a sprite is drawn from its texture from now on.
    if (texture_.valid()) pixels_ = {};
}

}  // namespace engine
