#include "platform/render/sprite_renderer.h"

namespace engine {

std::shared_ptr<Asset> LoadSpriteFile(const std::string& file, std::string* error) {
    Result<Texture2D> loaded = Texture2D::LoadFromFile(file);
    if (!loaded) {
        if (error) *error = loaded.error();
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(std::move(*loaded));
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    return Sprite::Create(std::move(texture), {0, 0, w, h}, {0.5f, 0.5f});
}

}  // namespace engine
