// The pen layer: set-up and its errors, the brush, dots and lines of a stroke, strokes off the
// map, (0, 0) as "no pixel", the eraser, the overlay's hold, and the tool state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/map_overlay_panel.h"
#include "frontend/mission_links.h"
#include "mission/map_grid.h"
#include "mission/map_pen_drawing.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace game {
namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;

constexpr int kLayer = 8;
// Transparent black. The eraser's transparent white is not equal to it, so Count tells the two
// apart.
constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kBlack{0, 0, 0, 255};

// A 20 x 10 pixel layer, 10 pixels per unit (2 x 1 units), lying on the map at the origin under
// a camera 5 above it; the overlay holds the map.
struct PenRig {
    PenRig() {
        LinkFrontendToMission();  // the overlay holds the map through the HUD's service
        // The tool state is static, so a brush size or eraser set by an earlier test would
        // otherwise carry over.
        PenToolState::Reset();
        engine::GameObject& overlay = engine::GameObject::Create("Overlay");
        panel = &overlay.AddComponent<MapOverlayPanel>();
        // FrameStep changes nothing while the map is not held, so the overlay has to be open
        // before a test can draw.
        panel->SetOpen(true);
        engine::GameObject& cam = engine::GameObject::Create("Camera");
        cam.transform().SetPosition({0, 5, 0});
        cam.transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        camera = &cam.AddComponent<engine::Camera>();
        layer = &engine::GameObject::Create("Pen");
        layer->SetLayer(kLayer);
        // The same 90 degree turn as the camera's, so the layer's face is square to the view.
        layer->transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        texture = std::make_shared<engine::Texture2D>(20, 10);
        texture->Fill(Color32{9, 9, 9, 255});  // cleared at set-up
        layer->AddComponent<engine::SpriteRenderer>().sprite =
            engine::Sprite::Create(texture, {0, 0, 20, 10}, {0.5f, 0.5f}, 10.0f);
        // As large as the picture, 20 / 10 = 2 by 10 / 10 = 1 units, so the box ends where the
        // pixels end.
        layer->AddComponent<engine::BoxCollider>().size = {2, 1, 0.01f};
        pen = &layer->AddComponent<MapPenDrawing>();
        // The mask has one bit per layer: 1 << 8 = 256 admits this object's layer alone.
        pen->drawMask = 1 << kLayer;
        // Comes last because set-up reads the sprite and clears its texture.
        pen->Setup();
    }
    // The screen point above a layer pixel's centre.
    Vector2 ScreenOfPixel(float px, float py) const {
        // The pivot is the middle, pixel (10, 5), at 10 pixels per unit: pixel (3, 4) is local
        // (-0.7, -0.1).
        const Vector3 world = layer->transform().TransformPoint({(px - 10) / 10.0f, (py - 5) / 10.0f, 0});
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // One frame with the pen down. It sets the two fields that the gesture would set and calls the
    // step directly, so each call is exactly one point of a stroke.
    void PenAt(float px, float py) {
        pen->penDown = true;
        pen->focus = ScreenOfPixel(px, py);
        pen->FrameStep();
    }
    // The step has to run after the pen goes up, since it is the step that notices the lift and
    // ends the stroke.
    void Lift() {
        pen->penDown = false;
        pen->FrameStep();
    }
    int Count(Color32 c) const {
        int n = 0;
        for (const Color32& p : texture->GetPixels32()) n += p == c ? 1 : 0;
        return n;
    }

    // Declared before the engine, so it is made first, destroyed last and in place while the
    // engine starts and closes.
    engine::LogCapture log;
    engine::Engine engine;
    MapOverlayPanel* panel = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* layer = nullptr;
    // Shared with the sprite, so the tests read the same pixels that the pen writes.
    std::shared_ptr<engine::Texture2D> texture;
    MapPenDrawing* pen = nullptr;
};

TEST(MapPen, SetupClearsTheLayerAndABrushIsASquareWhoseColumnsAndRowsOffThePictureAreSkipped) {
    PenRig rig;
    EXPECT_EQ(rig.Count(kClear), 200) << "cleared at set-up";
    // n is the brush's reach on either side of the centre, so an unclipped stamp is 2n + 1 pixels
    // wide and high: n = 5 gives 11 x 11.
    struct Case {
        int n;
        float cx, cy;
        int pixels;
        int firstColumn, lastColumn;
    };
    const Case cases[] = {
        {0, 5, 5, 1, 5, 5},
        {5, 2, 5, 8 * 10, 0, 7},   // columns 0 to 7, rows 0 to 9 (10 of 11 inside)
        {2, 10, -2, 5 * 1, 8, 12},  // only row 0 of rows -4..0
        {2, 10, 11, 5 * 1, 8, 12},  // only row 9 of rows 9..13
        {1, 19.6f, 0.4f, 2 * 2, 18, 19},  // truncated to (19, 0)
    };
    for (const Case& c : cases) {
        // Dot is tested on the pen's own pixel buffer, wiped for each case; no frame step runs and
        // the texture is not looked at.
        rig.pen->pixels.assign(200, kClear);
        rig.pen->Dot(c.n, c.cx, c.cy, engine::Color{0, 0, 0, 1});
        // Both start outside the picture's columns, so a stamp that draws nothing fails the column
        // checks too.
        int count = 0, first = 99, last = -1;
        for (int i = 0; i < 200; ++i) {
            if (rig.pen->pixels[static_cast<std::size_t>(i)] == kBlack) {
                ++count;
                // Pixels lie row by row, 20 to a row, so i % 20 is the column. A stamp that ran
                // over the right edge would go on in column 0 of the next row and give a first
                // column of 0.
                first = std::min(first, i % 20);
                last = std::max(last, i % 20);
            }
        }
        EXPECT_EQ(count, c.pixels) << c.n << " at " << c.cx << ", " << c.cy;
        EXPECT_EQ(first, c.firstColumn) << c.n << " at " << c.cx;
        EXPECT_EQ(last, c.lastColumn) << c.n << " at " << c.cx;
    }
}

TEST(MapPen, AStrokeStampsADotThenJoinsEachPointWithALineAndTheLiftEndsIt) {
    PenRig rig;
    // Size 0 paints a single pixel, so the counts below are the lengths of the lines.
    PenToolState::SetBrushSize(0);
    rig.PenAt(3, 4);
    EXPECT_EQ(rig.Count(kBlack), 1);
    EXPECT_EQ(rig.texture->GetPixel32(3, 4), kBlack);
    EXPECT_EQ(rig.pen->lastPixel, (Vector2{3, 4}));
    rig.PenAt(9, 4);
    EXPECT_EQ(rig.Count(kBlack), 7) << "the line from 3 to 9";
    rig.Lift();
    EXPECT_EQ(rig.pen->lastPixel, (Vector2{0, 0}));
    rig.PenAt(9, 8);  // a new stroke: a dot, no line from the last one
    EXPECT_EQ(rig.Count(kBlack), 8);

    PenToolState::SetBrushSize(5);
    // Without this lift the step would join (9, 8) to (15, 5) with the wide brush and paint more
    // than one square.
    rig.Lift();
    rig.PenAt(15, 5);
    // The eight earlier pixels lie in columns 3 to 9, outside this square, so the counts simply
    // add up.
    EXPECT_EQ(rig.Count(kBlack), 8 + 10 * 10) << "11 x 11 clipped to columns 10..19 and rows 0..9";
}

TEST(MapPen, PixelZeroZeroIsNoPixelSoTheNextPointStartsANewPiece) {
    PenRig rig;
    PenToolState::SetBrushSize(0);
    rig.PenAt(0, 0);
    // The dot at (0, 0) leaves lastPixel looking unset, so this point counts as the first of a
    // stroke. A line from 0 to 6 would make 7 pixels.
    rig.PenAt(6, 0);
    EXPECT_EQ(rig.Count(kBlack), 2) << "two dots, no line from (0, 0)";
}

TEST(MapPen, AStrokeBegunOffTheMapDrawsNothingUntilLiftedButLeavingAndComingBackStartsANewPiece) {
    PenRig rig;
    PenToolState::SetBrushSize(0);
    // Local x is (-30 - 10) / 10 = -4, well past the layer's left edge at -1.
    rig.PenAt(-30, 5);  // off the layer
    EXPECT_TRUE(rig.pen->offMap);
    // Back over the layer, but in the stroke that began outside, so nothing is drawn until a lift
    // resets offMap.
    rig.PenAt(5, 5);
    EXPECT_EQ(rig.Count(kBlack), 0);
    rig.Lift();
    EXPECT_FALSE(rig.pen->offMap);

    rig.PenAt(2, 5);
    // This stroke began on the map, so leaving only forgets the last pixel; offMap stays false and
    // the pen can draw again without a lift.
    rig.PenAt(-30, 5);  // leaves: the stroke breaks
    EXPECT_EQ(rig.pen->lastPixel, (Vector2{0, 0}));
    EXPECT_FALSE(rig.pen->offMap);
    rig.PenAt(12, 5);
    // A line from 2 to 12 would make 11.
    EXPECT_EQ(rig.Count(kBlack), 2) << "a dot at each end, no line between";
}

TEST(MapPen, TheEraserPaintsTransparentWhite) {
    PenRig rig;
    PenToolState::SetBrushSize(0);
    rig.PenAt(4, 4);
    rig.Lift();
    PenToolState::SetEraser();
    rig.PenAt(4, 4);
    EXPECT_EQ(rig.texture->GetPixel32(4, 4), (Color32{255, 255, 255, 0}));
    // The erased pixel differs from a cleared one in colour, yet it does not count as drawn.
    EXPECT_EQ(rig.pen->DrawnPixelCount(), 0);
}

TEST(MapPen, WhileTheMapIsNotHeldTheStepChangesNothing) {
    PenRig rig;
    PenToolState::SetBrushSize(0);
    rig.PenAt(4, 4);
    rig.panel->SetOpen(false);
    // Read after the overlay closes, so a later write to the texture would show as a different
    // version.
    const auto version = rig.texture->version();
    rig.PenAt(8, 4);
    // This lift goes by unseen: penDown is false now, but wasDown and lastPixel still describe the
    // stroke from before.
    rig.Lift();
    EXPECT_EQ(rig.texture->version(), version);
    EXPECT_TRUE(rig.pen->wasDown) << "left as it was";
    EXPECT_EQ(rig.pen->lastPixel, (Vector2{4, 4}));
    rig.panel->SetBlocking(true);  // the blocking flag holds the map too
    rig.PenAt(8, 4);
    // The stroke goes on from (4, 4) because its lift was not seen: pixels 4 to 8 make 5.
    EXPECT_EQ(rig.Count(kBlack), 5);
}

TEST(MapPen, ThePensGestureMovesTheFocusAndPutsItDownAndUp) {
    PenRig rig;
    engine::gesture::GestureManager& kit = engine::gesture::GestureManager::Get();
    // The start and a 20 pixel move come in one batch, and the focus ends at the latest position,
    // not where the touch began. No frame step runs in this test, so the gesture alone sets
    // penDown and focus.
    kit.Process(std::vector<engine::TouchEvent>{{0, engine::TouchPhase::Began, {100, 100}},
                                                {0, engine::TouchPhase::Moved, {120, 100}}},
                0.0);
    EXPECT_TRUE(rig.pen->penDown);
    EXPECT_EQ(rig.pen->focus, (Vector2{120, 100}));
    kit.Process(std::vector<engine::TouchEvent>{{0, engine::TouchPhase::Moved, {140, 90}}}, 0.1);
    EXPECT_EQ(rig.pen->focus, (Vector2{140, 90}));
    kit.Process(std::vector<engine::TouchEvent>{{0, engine::TouchPhase::Ended, {140, 90}}}, 0.2);
    EXPECT_FALSE(rig.pen->penDown);
}

TEST(MapPen, WithoutAReadableSpriteSetUpLogsAndTheLayerIsMadeFromThePictureWhenMissing) {
    engine::LogCapture log;
    engine::Engine engine;
    engine::GameObject& bare = engine::GameObject::Create("Bare");
    MapPenDrawing& none = bare.AddComponent<MapPenDrawing>();
    none.Setup();
    engine::GameObject& empty = engine::GameObject::Create("Empty");
    // Unlike the bare object this one has a renderer and a sprite, but the texture is made without
    // a size. Each of the two objects logs one error.
    empty.AddComponent<engine::SpriteRenderer>().sprite =
        engine::Sprite::Create(std::make_shared<engine::Texture2D>(), {0, 0, 32, 32}, {0.5f, 0.5f});
    MapPenDrawing& unreadable = empty.AddComponent<MapPenDrawing>();
    unreadable.Setup();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"MapPenDrawing"}), 2);
    unreadable.DrawAt({0, 0, 0});  // draws nothing, no crash
    unreadable.ClearDrawing();

    // A layer over a 40 x 30 picture shown at scale 0.5.
    engine::GameObject& pictureObject = engine::GameObject::Create("Picture");
    pictureObject.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& picture = pictureObject.AddComponent<engine::SpriteRenderer>();
    picture.sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(40, 30), {0, 0, 40, 30}, {0.5f, 0.5f}, 20);
    engine::GameObject& layer = engine::GameObject::Create("Layer");
    auto& renderer = layer.AddComponent<engine::SpriteRenderer>();
    MapPenDrawing& pen = layer.AddComponent<MapPenDrawing>();
    // The layer's renderer has no sprite yet, so set-up has to make one from this picture.
    pen.picture = &picture;
    pen.Setup();
    ASSERT_TRUE(renderer.sprite);
    EXPECT_NE(renderer.sprite->texture(), picture.sprite->texture()) << "the picture is never written";
    EXPECT_EQ(renderer.sprite->texture()->width(), 40);
    // 40 / 20 = 2 by 30 / 20 = 1.5 units, halved by the picture's scale, is 1 by 0.75. The layer's
    // own scale is 1, so the sprite itself has to have that size.
    EXPECT_EQ(renderer.sprite->worldSize(), (Vector2{1, 0.75f})) << "covers the picture at scale 1";
    EXPECT_EQ(pen.texture, renderer.sprite->texture());

    // A sprite of a part of its texture cannot be cleared whole: an error, nothing written.
    auto big = std::make_shared<engine::Texture2D>(30, 30);
    // The sprite shows 20 x 20 = 400 of the texture's 900 pixels.
    renderer.sprite = engine::Sprite::Create(big, {0, 0, 20, 20}, {0.5f, 0.5f});
    pen.ResetTexture();
    // Emptied after ResetTexture, so only ClearDrawing can be the source of the message.
    log.Clear();
    pen.ClearDrawing();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, {"cover"}));
}

TEST(MapPen, ANewSpriteFromTheGridIsReadAgainNotClearedAndMappedByItsOwnRectangle) {
    PenRig rig;
    engine::GameObject& map = engine::GameObject::Create("Map");
    MapGrid& grid = map.AddComponent<MapGrid>();
    grid.addDefaultArea = false;
    // SetMapSprite reaches the layer through these two links: the renderer gets the new sprite and
    // the pen takes up its texture.
    grid.mapRenderer = rig.layer->GetComponent<engine::SpriteRenderer>();
    grid.penDrawing = rig.pen;
    // A slot picture of twice the pixels over the same two by one units, with a mark already.
    auto loaded = std::make_shared<engine::Texture2D>(40, 20);
    loaded->SetPixel(1, 1, Color32{200, 0, 0, 255});
    MapGrid::SetMapSprite(engine::Sprite::Create(loaded, {0, 0, 40, 20}, {0.5f, 0.5f}, 20.0f));
    EXPECT_EQ(rig.pen->texture, loaded);
    EXPECT_EQ(loaded->GetPixel32(1, 1), (Color32{200, 0, 0, 255})) << "not cleared";
    PenToolState::SetBrushSize(0);
    rig.pen->DrawAt(rig.layer->transform().TransformPoint({0.5f, 0.25f, 0}));
    // 40 pixels over 2 units is 20 per unit with the middle at (20, 10), so (0.5, 0.25) is pixel
    // (30, 15). The old picture's 10 per unit would give (15, 7).
    EXPECT_EQ(loaded->GetPixel32(30, 15), kBlack);
}

TEST(PenToolState, SettersAndASlidersValueTruncated) {
    engine::Engine engine;
    PenToolState::SetBrushSize(3.9f);
    EXPECT_EQ(PenToolState::brushSize.value(), 3);
    // Truncation goes toward zero, so -2.7 becomes -2 and not -3, and a negative size is not
    // raised to 0.
    PenToolState::SetBrushSize(-2.7f);
    EXPECT_EQ(PenToolState::brushSize.value(), -2);
    PenToolState::SetGreen();
    EXPECT_EQ(static_cast<Color32>(PenToolState::penColour.value()), (Color32{0, 255, 0, 255}));
    PenToolState::SetColour(0.5f, 0.25f, 0, 1);
    // Kept as a float: a byte channel could not hold this value, as 0.25 * 255 is 63.75.
    EXPECT_EQ(PenToolState::penColour.value().g, 0.25f);
    engine::GameObject::Create("Tool").AddComponent<PenToolState>();
    // The reset is done in the component's start, which needs a step to run.
    engine.Step();
    EXPECT_EQ(PenToolState::brushSize.value(), 5) << "its start resets";
    EXPECT_EQ(static_cast<Color32>(PenToolState::penColour.value()), kBlack);
}

}  // namespace
}  // namespace game
