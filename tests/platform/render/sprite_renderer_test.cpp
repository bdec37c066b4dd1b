/*
 * Loads two small scenes from a temporary data folder to check how a sprite path in scene JSON
 * becomes a sprite, first with a valid picture and then with an unreadable one. Both loads
 * succeed; the bad picture costs a single warning and still leaves a usable sprite object.
 */
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/register_types.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

TEST(SpriteRenderer, ScenePicturesLoadAsWholeSpritesAndBrokenOnesBecomeAnEmptyTextureNamedOnce) {
    testing_support::TempDir dir;
    Engine engine;
    engine.SetDataPath(dir.str());
    RegisterPlatformTypes();
    Texture2D picture(8, 4);
    const auto png = picture.EncodeToPNG();
    // Building the string from a begin and end pair keeps zero bytes in the PNG data, which a C
    // string would cut short.
    dir.Write("maps/m/picture.png", std::string(png.begin(), png.end()));
    dir.Write("maps/m/broken.png", "not a picture");
    dir.Write("scenes/s.json", R"({"objects": [ {"name": "Map", "components": [
        {"type": "SpriteRenderer", "sprite": "maps/m/picture.png", "sortingOrder": 2} ]} ]})");
    ASSERT_TRUE(SceneManager::LoadScene("s"));
    auto* r = GameObject::Find("Map")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite);
    EXPECT_EQ(r->sprite->rect().width, 8.0f);
    EXPECT_EQ(r->sprite->pivotNormalized().x, 0.5f);
    EXPECT_EQ(r->sortingOrder, 2);

    dir.Write("scenes/bad.json", R"({"objects": [ {"name": "Map", "components": [
        {"type": "SpriteRenderer", "sprite": "maps/m/broken.png"} ]} ]})");
    // Capturing starts after the first scene has loaded, so the count covers the second load
    // alone.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("bad"));
    EXPECT_EQ(log.Count(LogLevel::Warning, {"broken.png", "magenta"}), 1);
    auto* broken = GameObject::Find("Map")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(broken && broken->sprite);
    // The texture has no pixels, yet the sprite reports a width of 32, so the size must come from
    // the sprite's rect and not from the texture.
    EXPECT_EQ(broken->sprite->texture()->width(), 0);
    EXPECT_EQ(broken->sprite->rect().width, 32.0f);
}

}  // namespace
}  // namespace engine
