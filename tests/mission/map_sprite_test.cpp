/*
 * Checks the static picture setter of MapGrid in three stages: with no grid, with a grid that
 * lacks a renderer, and with both. Only the last stage stores the picture and resets the pen.
 */
#include <gtest/gtest.h>

#include "mission/map_grid.h"
#include "mission/map_pen_drawing.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

class PenProbe : public MapPenDrawing {
public:
    int resets = 0;
    void ResetTexture() override { ++resets; }
};

TEST(MapSprite, SetShowsThePictureAndResetsThePenOnlyWithARenderer) {
    engine::Engine engine;
    EXPECT_EQ(MapGrid::GetMapSprite(), nullptr);
    auto picture = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f});
    MapGrid::SetMapSprite(picture);  // no instance: nothing

    engine::GameObject& map = engine::GameObject::Create("Map");
    // The map stays inactive while the components are added and the pen is wired, so the grid
    // already holds its pen when it is switched on.
    map.SetActive(false);
    MapGrid& grid = map.AddComponent<MapGrid>();
    PenProbe& pen = map.AddComponent<PenProbe>();
    grid.penDrawing = &pen;
    map.SetActive(true);
    MapGrid::SetMapSprite(picture);
    // The pen is wired by now, so zero resets shows that the missing renderer stops the call
    // before it gets to the pen.
    EXPECT_EQ(pen.resets, 0) << "no renderer: nothing happens";
    EXPECT_EQ(MapGrid::GetMapSprite(), nullptr);

    auto& renderer = map.AddComponent<engine::SpriteRenderer>();
    grid.mapRenderer = &renderer;
    MapGrid::SetMapSprite(picture);
    EXPECT_EQ(renderer.sprite, picture);
    EXPECT_EQ(MapGrid::GetMapSprite(), picture);
    EXPECT_EQ(pen.resets, 1);
}

}  // namespace
}  // namespace game
