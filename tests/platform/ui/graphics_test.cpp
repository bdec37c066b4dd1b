/*
 * Loads a scene file and checks that the fields of its text and image components arrive in the
 * objects. The scene and a small picture are written to a temporary folder that serves as the data
 * path. The path must be set and the component types registered before the scene is loaded.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/io/texture2d.h"
#include "platform/register_types.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/temp_dir.h"

namespace engine::ui {
namespace {

TEST(Graphics, SceneFilesSetTextAndImageFields) {
    testing_support::TempDir dir;
    Engine engine;
    engine.SetDataPath(dir.str());
    RegisterPlatformTypes();
    // The picture is 4 x 4, so the sprite's width of 4 further down shows that it came from this
    // file.
    Texture2D picture(4, 4);
    const auto png = picture.EncodeToPNG();
    dir.Write("ui/marker.png", std::string(png.begin(), png.end()));
    // Both paths are relative to the data path. Colours are given once as a hex string and once as
    // an array with alpha, to cover both forms.
    dir.Write("scenes/s.json", R"({"objects": [
        {"name": "Label", "components": [
            {"type": "Text", "text": "Objective", "color": "#FF0000", "richText": false} ]},
        {"name": "Plain", "components": [ {"type": "Text"}, {"type": "Image"} ]},
        {"name": "Icon", "components": [
            {"type": "Image", "color": [0, 0, 1, 0.5], "sprite": "ui/marker.png"} ]} ]})");
    ASSERT_TRUE(SceneManager::LoadScene("s"));

    const auto* label = GameObject::Find("Label")->GetComponent<Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "Objective");
    EXPECT_EQ(label->color, Color::red());
    EXPECT_FALSE(label->richText);

    // This object's components give no fields, so these are the defaults.
    const GameObject* plain = GameObject::Find("Plain");
    EXPECT_EQ(plain->GetComponent<Text>()->text, "");
    EXPECT_TRUE(plain->GetComponent<Text>()->richText);
    EXPECT_EQ(plain->GetComponent<Text>()->color, Color::white());
    EXPECT_EQ(plain->GetComponent<Image>()->color, Color::white());
    EXPECT_FALSE(plain->GetComponent<Image>()->sprite);

    const auto* icon = GameObject::Find("Icon")->GetComponent<Image>();
    ASSERT_TRUE(icon && icon->sprite);
    EXPECT_EQ(icon->sprite->rect().width, 4.0f);
    EXPECT_EQ(icon->color, (Color{0, 0, 1, 0.5f}));
}

}  // namespace
}  // namespace engine::ui
