#include "platform/render/sprite_renderer.h"

#include "platform/core/debug.h"

namespace engine {
namespace {

// The side of the square that stands for a picture that cannot be read.
constexpr float kPlaceholderPixels = 32.0f;

}  // namespace

std::shared_ptr<Asset> LoadSpriteFile(const std::string& file, std::string* /*error*/) {
    Result<Texture2D> loaded = Texture2D::LoadFromFile(file);
    if (!loaded) {
        // The game goes on without the picture: one line, and a texture that shows as magenta.
        Debug::LogWarning(loaded.error() + "; it shows as a magenta square");
        return Sprite::Create(std::make_shared<Texture2D>(), {0, 0, kPlaceholderPixels, kPlaceholderPixels},
                              {0.5f, 0.5f});
    }
    auto texture = std::make_shared<Texture2D>(std::move(*loaded));
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    return Sprite::Create(std::move(texture), {0, 0, w, h}, {0.5f, 0.5f});
}

}  // namespace engine
