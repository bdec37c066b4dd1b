// The cursor panel's switches and pick, the palette drop, the drag layer and setting-bound
// visibility, on a small map under a camera looking down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/register_game_types.h"
#include "foundation/config_entity.h"
#include "foundation/game_state_flags.h"
#include "frontend/ui_drag.h"
#include "mission/map_cursor_panel.h"
#include "mission/map_grid.h"
#include "mission/map_label_spawner.h"
#include "mission/map_token.h"
#include "mission/pointer_manager.h"
#include "mission/setting_bound_visibility.h"
#include "mission/ui_drag_layer.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/servers/input.h"
#include "platform/servers/servers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_point.h"
#include "platform/ui/text.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

using engine::Vector3;

// The demo's numbering on a 4 x 4 map (columns 140.. east, rows 360.. north), a camera 3 above
// its centre, a full-screen canvas with a UI box in the lower left corner (0..200 px), and a
// token prefab in a data folder.
struct PanelRig {
    // The map and the panel are built inactive and switched on once their fields are set, so
    // neither becomes active half wired. The flags are static and outlive an engine, hence the
    // reset here and in the destructor.
    PanelRig() {
        GameStateFlags::ResetAll();
        // Created first because std::ofstream does not make missing folders. The stream below is a
        // temporary, so the file is closed and complete at the end of its statement.
        std::filesystem::create_directories(dir.path() / "prefabs" / "tokens");
        std::ofstream(dir.path() / "prefabs" / "tokens" / "infantry.json")
            << R"({ "objects": [ { "name": "Infantry", "components": [ { "type": "MapToken", "text": "Rifles" } ] } ] })";
        engine.SetDataPath(dir.path().string());
        RegisterGameTypes();
        engine::GameObject& map = engine::GameObject::Create("Map");
        map.SetActive(false);
        MapGrid& grid = map.AddComponent<MapGrid>();
        grid.addDefaultArea = false;
        auto corner = [&](const char* name, float x, float z, int column, int row) {
            engine::GameObject& c = engine::GameObject::Create(name, &map);
            c.transform().SetPosition({x, 0, z});
            auto& mc = c.AddComponent<MapGridCorner>();
            mc.column = column;
            mc.row = row;
            return engine::Ref<MapGridCorner>(mc);
        };
        // With the corners at the centres of their squares, 3.8 units over 19 steps is 0.2 a
        // square, so the 20 columns fill 0 to 4. The point (1.1, 2.9) lies 5 columns and 14 rows
        // from the bottom left: 145, 374.
        grid.cornerTopLeft = corner("TL", 0.1f, 3.9f, 140, 379);
        grid.cornerTopRight = corner("TR", 3.9f, 3.9f, 159, 379);
        grid.cornerBottomLeft = corner("BL", 0.1f, 0.1f, 140, 360);
        grid.cornerBottomRight = corner("BR", 3.9f, 0.1f, 159, 360);
        grid.tokenRoot = &engine::GameObject::Create("Tokens", &map).transform();
        map.SetActive(true);

        engine::GameObject& cam = engine::GameObject::Create("Camera");
        cam.transform().SetPosition({2, 3, 2});
        cam.transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        camera = &cam.AddComponent<engine::Camera>();

        canvas = &engine::GameObject::Create("Hud");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject& box = engine::GameObject::Create("Box", canvas);
        auto& rect = box.AddComponent<engine::ui::RectTransform>();
        // With anchors and pivot at zero, sizeDelta is the box's size from the corner, so the
        // screen point (100, 100) used below falls inside.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.sizeDelta = {200, 200};
        box.AddComponent<engine::ui::Image>();

        engine::GameObject& p = engine::GameObject::Create("Cursor", canvas);
        p.SetActive(false);
        p.AddComponent<engine::ui::RectTransform>();
        panel = &p.AddComponent<MapCursorPanel>();
        // A child of the panel, so hiding it leaves the panel's own object active and able to show
        // it again.
        panel->panelObject = &engine::GameObject::Create("Shown", &p);
        panel->label = &panel->panelObject->AddComponent<engine::ui::Text>();
        hide = std::make_shared<ConfigEntity>();
        hide->persistOnChange = false;
        panel->hideSetting = hide;
        p.SetActive(true);
    }
    ~PanelRig() { GameStateFlags::ResetAll(); }
    engine::Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void PointerTo(engine::Vector2 at) {
        engine::InputEvent e;
        e.position = at;
        engine::Servers::Current().input().Push(e);
    }
    bool Shown() const { return panel->panelObject->activeSelf(); }

    // Members are destroyed in reverse order, so the engine goes before the log capture and before
    // the folder its data path names.
    testing_support::TempDir dir;
    engine::LogCapture log;
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    engine::GameObject* canvas = nullptr;
    MapCursorPanel* panel = nullptr;
    std::shared_ptr<ConfigEntity> hide;
};

TEST(MapCursorPanel, FollowsThePointerShowingTheSquareAndPicksItOnlyWhileShown) {
    PanelRig rig;
    rig.PointerTo(rig.ScreenOf({1.1f, 0, 2.9f}));
    rig.engine.Step();
    EXPECT_TRUE(rig.Shown());
    // Taken from the grid itself, so the test checks that panel and grid agree, not the numbering.
    // The assert below stops the test before an empty optional is read.
    const std::optional<GridSquare> expected = MapGrid::WorldToSquare({1.1f, 0, 2.9f});
    ASSERT_TRUE(expected);
    EXPECT_EQ(rig.panel->label->text, expected->ToString());
    int picks = 0;
    rig.panel->onPick.AddListener([&] { ++picks; });
    rig.panel->Pick();
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Info, {"picked", expected->ToString()}));

    // Checked both before and after a step: the panel hides within the call, and the next update
    // must not show it again.
    rig.panel->Hold();
    EXPECT_FALSE(rig.Shown()) << "at once";
    rig.engine.Step();
    EXPECT_FALSE(rig.Shown());
    rig.panel->Pick();
    EXPECT_EQ(picks, 1) << "a hidden panel picks nothing";

    // Set before Release, so that the hold is gone and the setting alone keeps the panel hidden.
    rig.hide->SetBool(true);
    rig.panel->Release();
    rig.engine.Step();
    EXPECT_FALSE(rig.Shown()) << "released, but the setting hides it";
    rig.hide->SetBool(false);
    rig.engine.Step();
    EXPECT_TRUE(rig.Shown());

    rig.panel->SetHoldPosition(true);  // stays where it is: the square stays too
    rig.PointerTo(rig.ScreenOf({3.5f, 0, 0.5f}));
    rig.engine.Step();
    EXPECT_EQ(rig.panel->label->text, expected->ToString());
}

TEST(MapCursorPanel, HidesWhileTheTouchBeganOverTheUserInterface) {
    PanelRig rig;
    PointerManager::pointerOverUi = true;
    rig.engine.Step();
    EXPECT_FALSE(rig.Shown());
    // The flag is static, so it must be false again before the next test. The panel comes back by
    // itself, with no Release.
    PointerManager::pointerOverUi = false;
    rig.engine.Step();
    EXPECT_TRUE(rig.Shown());
}

// A dragged image as the palette makes it, dropped where the pointer is.
MapLabelSpawner& DraggedImage(PanelRig& rig) {
    engine::GameObject& go = engine::GameObject::Create("Dragged", rig.canvas);
    go.AddComponent<engine::ui::RectTransform>();
    go.AddComponent<engine::ui::Image>();
    MapLabelSpawner& image = go.AddComponent<MapLabelSpawner>();
    // Must come before Setup: the drop test finds this scale on the transform before the next
    // step.
    image.scale = {0.5f, 0.5f, 1};
    // The path is relative to the prefabs folder and has no extension: it names
    // prefabs/tokens/infantry.json.
    image.Setup("tokens/infantry", nullptr);
    return image;
}

TEST(MapLabelSpawnerDrop, ADropOnTheMapMakesATokenThereAndOverTheUiNothingAndTheImageGoesEitherWay) {
    PanelRig rig;
    rig.panel->Hold();  // the cursor panel under the pointer would be UI too
    rig.PointerTo(rig.ScreenOf({2.9f, 0, 1.3f}));
    rig.engine.Step();
    // A Ref tests false once its object is destroyed, which is how the checks below see the image
    // go; a plain reference would dangle.
    engine::Ref<engine::GameObject> image(DraggedImage(rig).gameObject());
    EXPECT_EQ(image->transform().localScale(), (Vector3{0.5f, 0.5f, 1}));
    std::vector<std::string> placed;
    image->GetComponent<MapLabelSpawner>()->onPlaced.AddListener([&](const std::string& n) { placed.push_back(n); });
    rig.engine.Step();
    EXPECT_NEAR(engine::ui::GetScreenPosition(*image)->x, rig.ScreenOf({2.9f, 0, 1.3f}).x, 0.01f) << "it follows";
    image->GetComponent<MapLabelSpawner>()->PlaceAtPointer();
    rig.engine.Step();
    EXPECT_FALSE(image) << "the image goes";
    MapGrid& grid = *MapGrid::instance;
    ASSERT_EQ(grid.tokenRoot->childCount(), 1);
    const Vector3 at = grid.tokenRoot->GetChild(0).position();
    // The point went from world to screen and back to the map, so it is compared with a small
    // tolerance.
    EXPECT_NEAR(at.x, 2.9f, 1e-3f);
    EXPECT_NEAR(at.z, 1.3f, 1e-3f);
    // The last part of the path, not the object's name Infantry or the token's text Rifles, which
    // the log line uses.
    EXPECT_EQ(placed, std::vector<std::string>{"infantry"}) << "the prefab's name";
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Info, {"token", "\"Rifles\" at", MapGrid::WorldToSquare(at)->ToString()}));

    rig.PointerTo({100, 100});  // over the UI box
    rig.engine.Step();
    engine::Ref<engine::GameObject> second(DraggedImage(rig).gameObject());
    // Both listeners add to the same list, so a size still at 1 shows that this drop raised no
    // event.
    second->GetComponent<MapLabelSpawner>()->onPlaced.AddListener([&](const std::string& n) { placed.push_back(n); });
    second->GetComponent<MapLabelSpawner>()->PlaceAtPointer();
    rig.engine.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(grid.tokenRoot->childCount(), 1) << "nothing created";
    EXPECT_EQ(placed.size(), 1u) << "no event";
}

TEST(UiDrag, APressMakesOneCopyUnderTheDragLayerAndTheReleaseDropsIt) {
    PanelRig rig;
    std::ofstream(rig.dir.path() / "prefabs" / "dragged.json")
        << R"({ "objects": [ { "name": "Dragged", "components": [ { "type": "RectTransform" }, { "type": "Image" },
               { "type": "MapLabelSpawner" } ] } ] })";
    engine::GameObject& layer = engine::GameObject::Create("Layer", rig.canvas);
    auto& layerRect = layer.AddComponent<engine::ui::RectTransform>();
    layerRect.anchorMin = {0, 0};
    layerRect.anchorMax = {1, 1};
    layerRect.sizeDelta = {0, 0};
    layer.AddComponent<UiDragLayer>();
    engine::GameObject& entry = engine::GameObject::Create("Entry", rig.canvas);
    UiDrag& drag = entry.AddComponent<UiDrag>();
    drag.labelTemplate = "dragged";
    drag.data = "tokens/infantry";
    drag.dragLayer = &layer.transform();
    // Hides the cursor panel as the drag starts; under the pointer it would count as UI and the
    // drop would make no token.
    drag.onBegin.AddListener([&] { rig.panel->Hold(); });
    rig.engine.Step();
    EXPECT_EQ(UiDragLayer::GetInstanceTransform(), &layer.transform());

    engine::ui::PointerEventData right;
    right.button = 1;
    drag.OnPointerDown(right);
    EXPECT_FALSE(drag.dragging) << "a right press starts nothing";
    // The default event is a left press. The second press comes while a drag is running and must
    // not make another copy.
    drag.OnPointerDown({});
    drag.OnPointerDown({});
    EXPECT_EQ(layer.transform().childCount(), 1) << "one copy";
    EXPECT_TRUE(PointerManager::IsDragging());
    rig.PointerTo(rig.ScreenOf({1.0f, 0, 1.0f}));
    rig.engine.Step();
    // Ends the drag without naming its entry, since the manager keeps track of it. The drop uses
    // the pointer position pushed before the last step, and the copy's removal is checked after
    // one more.
    PointerManager::EndDragIfAny();
    rig.engine.Step();
    EXPECT_FALSE(drag.dragging);
    EXPECT_FALSE(PointerManager::IsDragging());
    EXPECT_EQ(layer.transform().childCount(), 0);
    EXPECT_EQ(MapGrid::instance->tokenRoot->childCount(), 1);
    PointerManager::EndDragIfAny();  // nothing dragged: nothing happens
}

TEST(SettingBoundVisibility, ABoolSettingShowsOrHidesItsTargetAndOtherTypesAreIgnored) {
    // ownActive and otherActive are the states expected after one step. other says whether
    // otherObject is assigned; the second object exists either way, so the fourth case can check
    // that it stays untouched.
    struct Case {
        ConfigValueType type;
        bool value, useOther, other, ownActive, otherActive;
    };
    const Case cases[] = {
        {ConfigValueType::Bool, false, false, true, false, true},
        {ConfigValueType::Bool, true, true, true, true, true},
        {ConfigValueType::Bool, false, true, true, true, false},
        {ConfigValueType::Bool, false, true, false, true, true},  // no other object: nothing
        {ConfigValueType::Int, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so both objects start active and nothing hidden by an
        // earlier case carries over.
        engine::Engine engine;
        engine::GameObject& own = engine::GameObject::Create("Own");
        engine::GameObject& other = engine::GameObject::Create("Other");
        auto& s = own.AddComponent<SettingBoundVisibility>();
        s.setting = std::make_shared<ConfigEntity>();
        s.setting->valueType = c.type;
        // Set for the Int case too: its false would hide the object if the type were not taken
        // into account.
        s.setting->currentBool = c.value;
        s.useOtherObject = c.useOther;
        if (c.other) s.otherObject = &other;
        engine.Step();
        EXPECT_EQ(own.activeSelf(), c.ownActive) << static_cast<int>(c.type) << c.value << c.useOther << c.other;
        EXPECT_EQ(other.activeSelf(), c.otherActive) << static_cast<int>(c.type) << c.value << c.useOther << c.other;
    }
}

}  // namespace
}  // namespace game
