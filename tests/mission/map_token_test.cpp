// Map tokens: the out-of-map test, the lock rules of the panel, arrow geometry, the text-input
// and drag flags, the token spawn routine's ids and the template choice by kind and word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/register_game_types.h"
#include "comms/compose/radio_order.h"
#include "mission/token_container.h"
#include "foundation/game_state_flags.h"
#include "mission/spawn_counter.h"
#include "mission/map_grid.h"
#include "mission/map_label_spawner.h"
#include "mission/map_token.h"
#include "mission/map_token_panel.h"
#include "mission/pointer_manager.h"
#include "mission/register_types.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/servers/input.h"
#include "platform/servers/input_server.h"
#include "platform/servers/servers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

// A map with one token and its panel, wired by hand instead of from a prefab. The three handles
// have no parent, so moving or scaling the token does not carry them along, while the marker, the
// edit panel and the input are children of the token and go on and off with it.
struct TokenRig {
    TokenRig() {
        GameStateFlags::ResetAll();
        engine::GameObject& map = engine::GameObject::Create("Map");
        map.transform().SetPosition({1.0f, 0.0f, 2.0f});
        grid = &map.AddComponent<MapGrid>();
        grid->addDefaultArea = false;
        grid->tokenAreaMin = {0.05f, 0.0f, 0.05f};
        grid->tokenAreaMax = {3.95f, 0.0f, 3.95f};
        // The instance is a static pointer to a grid this rig's engine owns, which is why the
        // destructor has to clear it again.
        MapGrid::instance = grid;
        tokenObject = &engine::GameObject::Create("Token");
        token = &tokenObject->AddComponent<MapToken>();
        panel = &tokenObject->AddComponent<MapTokenPanel>();
        token->panel = panel;
        panel->token = token;
        panel->selectionMarker = &engine::GameObject::Create("Selected", tokenObject);
        panel->editPanel = &engine::GameObject::Create("Edit", tokenObject);
        panel->startHandle = &engine::GameObject::Create("Start").transform();
        panel->endHandle = &engine::GameObject::Create("End").transform();
        panel->widthHandle = &engine::GameObject::Create("Width").transform();
        panel->input = &engine::GameObject::Create("Input", tokenObject).AddComponent<engine::ui::InputField>();
    }
    // Runs before the engine member is destroyed. The flags and the grid pointer are static, so
    // without this a drag or text flag raised here would still be up in the next test.
    ~TokenRig() {
        GameStateFlags::ResetAll();
        MapGrid::instance = nullptr;
    }
    // Declared before the engine, so it is built first and destroyed last. The engine in turn must
    // be a member, as the constructor body already creates objects in it.
    engine::LogCapture log;
    engine::Engine engine;
    MapGrid* grid = nullptr;
    engine::GameObject* tokenObject = nullptr;
    MapToken* token = nullptr;
    MapTokenPanel* panel = nullptr;
};

// The corner rows demand that the edges themselves count as inside, and the other rows go one
// hundredth past one edge at a time, such as x 4.96 against 4.95. No frame is stepped between the
// cases, so IsOutOfMap has to read the current position and not one kept from an earlier frame.
TEST(MapToken, IsOutOfMapAtTheTokenAreaBoundaries) {
    TokenRig rig;
    // The area is relative to the map at (1, 0, 2): x in [1.05, 4.95], z in [2.05, 5.95].
    const struct {
        float x, z;
        bool out;
    } cases[] = {
        {1.05f, 2.05f, false}, {4.95f, 5.95f, false}, {3.0f, 4.0f, false},
        {4.96f, 4.0f, true},   {1.04f, 4.0f, true},   {3.0f, 5.96f, true}, {3.0f, 2.04f, true},
    };
    for (const auto& c : cases) {
        rig.tokenObject->transform().SetPosition({c.x, 0.0f, c.z});
        EXPECT_EQ(rig.token->IsOutOfMap(), c.out) << c.x << ", " << c.z;
    }
}

// Tries each change on a locked token first and then repeats the drag and the delete after Unlock,
// so a refusal cannot come from bad arguments. SetOpen is the exception: it shows the marker and
// the edit panel although the token is locked.
TEST(MapToken, ALockedTokenIsNeitherSelectedDraggedRemovedNorReshapedButOpensForced) {
    TokenRig rig;
    rig.tokenObject->transform().SetPosition({2, 0, 3});
    rig.panel->Lock();
    rig.panel->SetSelected(true, false);
    EXPECT_FALSE(rig.panel->selectionMarker->activeSelf());
    rig.panel->OnDrag({3, 0, 4});
    EXPECT_EQ(rig.tokenObject->transform().position(), (engine::Vector3{2, 0, 3}));
    rig.panel->DragStartHandle({2.5f, 0.4f, 3.5f});
    // The arrow start is still its zero default, so the refused drag did not store the point it
    // was given.
    EXPECT_EQ(rig.panel->arrowStart, (engine::Vector3{}));
    rig.panel->Delete();
    // A deleted token is only marked here and its object can still be read, so the test asks for
    // the mark instead of looking for a missing object.
    EXPECT_FALSE(rig.tokenObject->destroyPending());
    EXPECT_FALSE(rig.panel->input->interactable);
    rig.panel->SetOpen(true);
    EXPECT_TRUE(rig.panel->selectionMarker->activeSelf());
    EXPECT_TRUE(rig.panel->editPanel->activeSelf());

    rig.panel->Unlock();
    // The same target that was refused above, now accepted without any further step than Unlock.
    rig.panel->OnDrag({3, 0, 4});
    EXPECT_EQ(rig.tokenObject->transform().position(), (engine::Vector3{3, 0, 4}));
    rig.panel->Delete();
    EXPECT_TRUE(rig.tokenObject->destroyPending());
}

// The token is laid between the two handles: it sits at their midpoint, its z scale is their
// distance times lengthScale, and it faces from the end to the start. Here the ends at x 1 and x 3
// give the midpoint 2 and the length 2 * 10 = 20. The height 0.5 of the dragged points is replaced
// by the arrow height 0.002.
TEST(MapToken, ArrowHandlesLieAtTheArrowHeightAndShapeTheToken) {
    TokenRig rig;
    rig.token->lengthScale = 10.0f;
    rig.token->widthScale = 4.0f;
    // After this first call the start is not yet where the test wants it, so the shape is checked
    // only once both ends have been dragged.
    rig.panel->DragEndHandle({3.0f, 0.5f, 2.0f});
    rig.panel->DragStartHandle({1.0f, 0.5f, 2.0f});
    EXPECT_EQ(rig.panel->startHandle->position(), (engine::Vector3{1.0f, 0.002f, 2.0f}));
    EXPECT_EQ(rig.panel->endHandle->position(), (engine::Vector3{3.0f, 0.002f, 2.0f}));
    // A reference to the live transform, so the scale read at the end of the test is the one after
    // the width drag.
    const engine::Transform& t = rig.tokenObject->transform();
    EXPECT_EQ(t.position(), (engine::Vector3{2.0f, 0.002f, 2.0f}));
    EXPECT_FLOAT_EQ(t.localScale().z, 20.0f);
    EXPECT_NEAR(engine::Vector3::Dot(t.forward(), {-1, 0, 0}), 1.0f, 1e-5f) << "looks towards the start";
    rig.panel->DragWidthHandle({2.0f, 0.3f, 2.5f});
    EXPECT_FLOAT_EQ(rig.panel->widthHandle->position().y, 0.3f) << "the width point keeps its height";
    // The width is the distance from the token's centre to the width handle in all three axes,
    // times widthScale. The offsets 0.298 in height and 0.5 in z give about 0.582, and times 4
    // about 2.33. Dropping the height from the distance would give 2.0 and fail.
    EXPECT_NEAR(t.localScale().x, 4.0f * engine::Vector3::Distance({2.0f, 0.002f, 2.0f}, {2.0f, 0.3f, 2.5f}), 1e-5f);
}

// Flag 5 is up while the input has the focus, and flag 13 is up between the begin and the end of a
// drag. Both are static, so a path that leaves the panel without lowering them would affect more
// than this token.
TEST(MapToken, TheTextInputAndDragFlagsFollowThePanel) {
    TokenRig rig;
    rig.panel->FocusInput();
    EXPECT_TRUE(GameStateFlags::GetFlag5());
    EXPECT_TRUE(rig.panel->input->isFocused());
    // Submitting has to do several things together: lower the flag, drop the focus and write the
    // text to both the token and the input.
    rig.panel->OnTextSubmitted("Hill");
    EXPECT_FALSE(GameStateFlags::GetFlag5());
    EXPECT_FALSE(rig.panel->input->isFocused());
    EXPECT_EQ(rig.token->GetText(), "Hill");
    EXPECT_EQ(rig.panel->input->text(), "Hill");
    rig.panel->Lock();
    rig.panel->FocusInput();
    EXPECT_FALSE(GameStateFlags::GetFlag5()) << "a locked token takes no text";
    EXPECT_FALSE(rig.panel->input->isFocused());

    rig.tokenObject->transform().SetPosition({2, 0, 3});
    // The token is still locked here, yet the drag flag goes up and down as usual. Its position
    // (2, 3) lies inside the token area, so ending the drag does not remove it.
    rig.panel->OnBeginDrag();
    EXPECT_TRUE(!GameStateFlags::IsFlag13Clear());
    rig.panel->OnEndDrag();
    EXPECT_FALSE(!GameStateFlags::IsFlag13Clear());
    EXPECT_FALSE(rig.tokenObject->destroyPending());
    // Unlocking comes first because a locked token would refuse the move to (9, 9) and stay on the
    // map.
    rig.panel->Unlock();
    rig.panel->OnDrag({9, 0, 9});
    // Ending a drag is the moment the out-of-map test counts: x 9 is past the limit 4.95, so the
    // token is marked for destruction. The drag before it only moved the token.
    rig.panel->OnEndDrag();
    EXPECT_TRUE(rig.tokenObject->destroyPending()) << "dropped off the map";
}

// Token prefabs in a temporary data folder.
struct PrefabRig : TokenRig {
    // The base class has already made the engine and the grid, and the temporary folder is a
    // member, so all three exist when this body runs. The data path and the types must be set
    // before a test spawns a token by its path.
    PrefabRig() {
        std::filesystem::create_directories(dir.path() / "prefabs" / "tokens");
        engine.SetDataPath(dir.path().string());
        RegisterGameTypes();
        grid->tokenRoot = &engine::GameObject::Create("Tokens").transform();
        // The map point kinds of the vocabulary, as the first cloned word slot registers them.
        auto slot = std::make_shared<RadioOrder>();
        // The index in this list becomes the word's id, so ford is 2 and hill is 6. The template
        // test writes these numbers into its prefabs, so the order must not change.
        const std::vector<std::string> kinds = {"road", "bridge", "ford", "farm", "forest", "village", "hill"};
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            auto text = std::make_shared<TextObject>();
            text->texts = {kinds[i]};
            slot->wordsType6.push_back({static_cast<int>(i), text});
        }
        // The returned copy is not kept; the call is made for the registration it causes.
        slot->Clone();
    }
    // Writes one token template whose object has the same name as its file, so a test can tell
    // from the name of a spawned object which template was used. The name goes into the JSON as it
    // is and must not need escaping.
    void Prefab(const std::string& name, int tagA, int tagB, int wordId = -1) {
        std::string components = R"({ "type": "MapToken", "tagA": )" + std::to_string(tagA) + R"(, "tagB": )" +
                                 std::to_string(tagB) + R"(, "text": "" })";
        // The default -1 leaves the vocabulary component out, which makes a template that is
        // chosen by its two tags alone.
        if (wordId >= 0) components += R"(, { "type": "VocabularyTag", "wordId": )" + std::to_string(wordId) + " }";
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before any spawn reads it.
        std::ofstream(dir.path() / "prefabs" / "tokens" / (name + ".json"))
            << R"({ "objects": [ { "name": ")" << name << R"(", "components": [ )" << components << " ] } ] }";
    }
    testing_support::TempDir dir;
};

// The counter holds the last id given out. An id of -1 takes the next one, and a given id is used
// as it is and moves the counter there, so later automatic ids follow it and do not repeat it.
// Starting from 10, the rule gives 11, then the given 40 + 11 = 51, then 52.
TEST(MapToken, SpawnTakesTheNextCounterIdForMinusOneAndMovesTheCounterToAGivenId) {
    PrefabRig rig;
    rig.Prefab("plain", 0, 0);
    SpawnCounter::Set(10);
    // The last three numbers are x, height and z; the height 5 is dropped on purpose to show that
    // the token still ends at 0.
    MapToken* automatic = MapLabelSpawner::Spawn("tokens/plain", -1, MapLabelSpawner::kNoName, false, 1, 5, 2);
    ASSERT_NE(automatic, nullptr);
    EXPECT_EQ(automatic->GetId(), SpawnCounter::Get());
    EXPECT_FALSE(automatic->WasRestored());
    EXPECT_EQ(automatic->transform().position(), (engine::Vector3{1, 0, 2})) << "tokens lie at height 0";
    // The id is worked out from the counter before the call changes it. The true argument is what
    // WasRestored reports afterwards.
    MapToken* given = MapLabelSpawner::Spawn("tokens/plain", 40 + SpawnCounter::Get(), "Named", true, 1, 0, 2);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->GetId(), SpawnCounter::Get());
    EXPECT_EQ(given->GetText(), "Named");
    EXPECT_TRUE(given->WasRestored());
    EXPECT_EQ(MapLabelSpawner::Spawn("tokens/plain", -1, "", false, 0, 0, 0)->GetId(), given->GetId() + 1);
}

// The two tags select the kind of template first. Where several templates share them, as ford and
// hill do with 3 and 15, the word in the marker's name decides through its vocabulary id.
TEST(MapToken, SpawnMarkerTellsWordTemplatesApartByTheVocabularyIdOfTheName) {
    PrefabRig rig;
    rig.Prefab("ford", 3, 15, 2);
    rig.Prefab("hill", 3, 15, 6);
    rig.Prefab("armour", 3, 1);
    auto container = std::make_shared<TokenContainer>();
    container->tokens = {"tokens/ford", "tokens/hill", "tokens/armour"};
    rig.grid->tokenTemplates = container;

    // The name is looked up without regard to case and in spite of the number after it: "Hill 2"
    // gives the word hill, id 6, and so the template whose VocabularyTag is 6.
    MapToken* hill = MapGrid::SpawnMarker(41, "Hill 2", 3, 15, 1, 0, 1);
    ASSERT_NE(hill, nullptr);
    EXPECT_EQ(hill->gameObject().name(), "hill");
    EXPECT_TRUE(hill->WasRestored());
    EXPECT_EQ(MapGrid::SpawnMarker(42, "Ford", 3, 15, 1, 0, 1)->gameObject().name(), "ford");
    EXPECT_EQ(MapGrid::SpawnMarker(43, "Orchard", 3, 15, 1, 0, 1), nullptr) << "a word outside the vocabulary";
    // The same unknown word as above is accepted here, because the armour template carries no
    // vocabulary id and its tags are enough.
    EXPECT_EQ(MapGrid::SpawnMarker(44, "Orchard", 3, 1, 1, 0, 1)->gameObject().name(), "armour");
    EXPECT_EQ(MapGrid::SpawnMarker(45, "x", 4, 1, 1, 0, 1), nullptr) << "no template of that kind";
    // Without a container there is nothing to choose from: the call returns null and also logs an
    // error, unlike the plain misses above.
    rig.grid->tokenTemplates = nullptr;
    EXPECT_EQ(MapGrid::SpawnMarker(46, "x", 3, 1, 1, 0, 1), nullptr);
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Error, {"token templates"}));
}

// Typing into the panel's input and pressing Return renames the token.
TEST(MapToken, ReturnInThePanelsInputRenamesTheToken) {
    TokenRig rig;
    rig.panel->focusOnEnable = true;
    rig.engine.Step();  // the panel starts: it wires its input
    // The panel was added before focusOnEnable was set, so the object is switched off and on to
    // enable it once more, now with the input wired by the first frame.
    rig.tokenObject->SetActive(false);
    rig.tokenObject->SetActive(true);
    ASSERT_TRUE(rig.panel->input->isFocused()) << "focused on enable";
    engine::InputServer& input = engine::Servers::Current().input();
    engine::InputEvent typed;
    typed.kind = engine::InputEventKind::Text;
    typed.text = "Ford";
    // The text is queued ahead of the key and both are taken in the one step below, so Return
    // submits a field that already holds the typed word.
    input.Push(typed);
    engine::InputEvent enter;
    enter.kind = engine::InputEventKind::KeyDown;
    enter.key = engine::KeyCode::Return;
    input.Push(enter);
    rig.engine.Step();
    EXPECT_EQ(rig.token->GetText(), "Ford");
    EXPECT_FALSE(rig.panel->input->isFocused());
    EXPECT_FALSE(GameStateFlags::GetFlag5());
}

// A camera looking down on the map from 10 units up, above (2, 3).
engine::Camera& DownwardCamera(bool orthographic) {
    engine::GameObject& eye = engine::GameObject::Create("Camera");
    eye.transform().SetPosition({2.0f, 10.0f, 3.0f});
    // A pitch of 90 degrees looks straight down, and without any yaw screen right is +x and screen
    // up is +z, which the drag test relies on.
    eye.transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = orthographic;
    camera.orthographicSize = 2.0f;
    return camera;
}

// The pointer moved to a fraction of the camera's view from its bottom left, one frame on.
void PointAt(engine::Engine& engine, const engine::Camera& camera, float fx, float fy) {
    // The point is taken from the camera's own pixel rectangle, so the fractions mean the same at
    // any window size; 0.5 and 0.5 is the centre of the view.
    const engine::PixelRect r = camera.pixelRect();
    engine::InputEvent move;
    move.kind = engine::InputEventKind::PointerMove;
    move.position = {r.x + r.width * fx, r.y + r.height * fy};
    engine::Servers::Current().input().Push(move);
    // The event only waits in the queue until a frame runs, so without this step the code under
    // test would still read the former pointer position.
    engine.Step();
}

struct PointerRig : TokenRig {
    // The base rig is built first, so its engine exists when the camera is created in the
    // initialiser list.
    explicit PointerRig(bool orthographic) : camera(&DownwardCamera(orthographic)) {
        engine.Step();  // the camera becomes the main camera, the panel takes it
    }
    // The name has to be qualified, as this member hides the free function it calls.
    void PointAt(float fx, float fy) { game::PointAt(engine, *camera, fx, fy); }
    engine::Camera* camera = nullptr;
};

// Runs with parallel and with perspective rays, because the two meet a plane in different ways. At
// the centre both give the point right below the camera, (2, 3); off the centre the result is
// checked by projecting it back to the screen.
TEST(MapToken, DragsFollowThePointerOnTheMapAndTheHandlesOnThePanelsPlane) {
    for (const bool orthographic : {true, false}) {
        PointerRig rig(orthographic);
        rig.PointAt(0.5f, 0.5f);
        rig.panel->OnDrag();
        const engine::Vector3 centre = rig.tokenObject->transform().position();
        EXPECT_NEAR(centre.x, 2.0f, 1e-4f) << orthographic;
        EXPECT_NEAR(centre.z, 3.0f, 1e-4f);
        EXPECT_EQ(centre.y, 0.0f) << "the token keeps its height";
        // Off the centre, on a raised map: the token goes where the pointer's ray meets the map
        // plane, which the camera shows back under the pointer.
        rig.grid->transform().SetPosition({1.0f, 0.5f, 2.0f});
        rig.PointAt(0.75f, 0.75f);
        // Calls the token's own Drag where the case above went through the panel's OnDrag; both
        // take the target from the pointer.
        rig.token->Drag();
        const engine::Vector3 moved = rig.tokenObject->transform().position();
        EXPECT_GT(moved.x, 2.1f) << "screen right is +x";
        EXPECT_GT(moved.z, 3.1f) << "screen up is +z";
        // The token keeps its own height, so the map's height 0.5 is put in by hand. With the
        // perspective camera a point at another height would appear at another place on the
        // screen.
        const engine::Vector3 seen = rig.camera->WorldToScreenPoint({moved.x, 0.5f, moved.z});
        const engine::Vector2 pointer = engine::Input::mousePosition();
        EXPECT_NEAR(seen.x, pointer.x, 0.01f);
        EXPECT_NEAR(seen.y, pointer.y, 0.01f);

        // The panel stands upright: the orthographic camera's rays run along its plane, and no
        // handle moves.
        if (orthographic) {
            // A ray parallel to the plane gives no hit, so the handle stays at its zero default.
            // The perspective camera is left out because its slanted ray does cross the upright
            // plane.
            rig.panel->DragStartHandle();
            EXPECT_EQ(rig.panel->startHandle->position(), (engine::Vector3{}));
        }
        // Laid flat on the map, the panel's plane is the map's.
        rig.tokenObject->transform().SetPosition({moved.x, 0.5f, moved.z});
        rig.tokenObject->transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        // The pointer has not moved since the last drag, so its ray meets the flat plane at the
        // token's own x and z. The height of the hit is then replaced by the arrow height.
        rig.panel->DragStartHandle();
        EXPECT_NEAR(rig.panel->startHandle->position().x, moved.x, 1e-3f);
        EXPECT_NEAR(rig.panel->startHandle->position().z, moved.z, 1e-3f);
        EXPECT_EQ(rig.panel->startHandle->position().y, MapTokenPanel::kArrowHeight);
    }
}

// The palette's dragged image: it follows the pointer, turns by the rotate buttons when
// rotatable, and on the drop makes a token under the pointer and goes.
TEST(MapToken, TheDraggedImageFollowsThePointerTurnsAndDropsATokenUnderIt) {
    // The last two fields are separate because they differ in the mission editor, where the drop
    // makes a token but raises no event.
    struct Case {
        const char* what;
        bool overUi;
        bool inEditor;
        bool token;
        bool placedEvent;
    };
    const Case cases[] = {
        {"a drop on the map", false, false, true, true},
        {"a drop over the UI", true, false, false, false},
        {"a drop in the mission editor", false, true, true, false},
    };
    for (const Case& c : cases) {
        PrefabRig rig;
        rig.Prefab("enemy", 1, 0);
        const engine::Camera& camera = DownwardCamera(true);
        engine::GameObject& dragged = engine::GameObject::Create("Dragged");
        dragged.AddComponent<engine::ui::Image>();
        auto& spawner = dragged.AddComponent<MapLabelSpawner>();
        spawner.scale = {2.0f, 2.0f, 1.0f};
        std::vector<std::string> placed;
        spawner.onPlaced.AddListener([&](const std::string& name) { placed.push_back(name); });
        // The pointer is placed before Setup, since Setup puts the image under it at once, without
        // a frame in between.
        PointAt(rig.engine, camera, 0.75f, 0.25f);
        const auto sprite = std::make_shared<engine::Sprite>();
        spawner.Setup("tokens/enemy", sprite);
        EXPECT_EQ(spawner.image->sprite, sprite);
        EXPECT_EQ(dragged.transform().localScale(), spawner.scale);
        const engine::Vector2 pointer = engine::Input::mousePosition();
        // The image's position is in screen pixels with a fixed depth of 1, not a point on the
        // map.
        EXPECT_EQ(dragged.transform().position(), (engine::Vector3{pointer.x, pointer.y, 1.0f})) << "follows";

        spawner.RotateLeft();
        EXPECT_EQ(dragged.transform().localRotation(), engine::Quaternion::identity()) << "not rotatable";
        spawner.rotatable = true;
        spawner.RotateLeft();
        EXPECT_NEAR(dragged.transform().localRotation().eulerAngles().z, 30.0f, 1e-3f);
        // One turn is 30 degrees, left being positive. From 30, two turns to the right give -30,
        // which the angle reads as 330.
        spawner.RotateRight();
        spawner.RotateRight();
        EXPECT_NEAR(dragged.transform().localRotation().eulerAngles().z, 330.0f, 1e-3f);

        // Over the UI: a HUD graphic under the pointer (where the touch began does not count,
        // as a palette drag always begins on the UI).
        PointerManager::pointerOverUi = !c.overUi;
        if (c.overUi) {
            engine::GameObject& hud = engine::GameObject::Create("Hud");
            hud.AddComponent<engine::ui::Canvas>();
            engine::GameObject& panel = engine::GameObject::Create("Panel", &hud);
            auto& rect = panel.AddComponent<engine::ui::RectTransform>();
            // Anchors from 0 to 1 with no extra size stretch the panel over its whole parent, so
            // it lies under the pointer wherever that is.
            rect.anchorMin = {0, 0};
            rect.anchorMax = {1, 1};
            rect.sizeDelta = {0, 0};
            panel.AddComponent<engine::ui::Image>();
        }
        GameStateFlags::SetFlag7(c.inEditor);
        engine::Transform& tokens = *rig.grid->tokenRoot;
        // The drop is judged at this moment: the image goes in all three cases, but a graphic
        // under the pointer means that no token is made.
        spawner.PlaceAtPointer();
        EXPECT_TRUE(dragged.destroyPending()) << c.what;
        // Stops the test on a wrong count, as the first child is read next.
        ASSERT_EQ(tokens.childCount(), c.token ? 1 : 0) << c.what;
        if (c.token) {
            const engine::Transform& made = tokens.GetChild(0);
            const engine::Vector3 at = made.position();
            const engine::Vector3 seen = camera.WorldToScreenPoint(at);
            EXPECT_NEAR(seen.x, pointer.x, 0.01f) << c.what;
            EXPECT_NEAR(seen.y, pointer.y, 0.01f) << c.what;
            // The image stands at 330 degrees by now, so an unturned token shows that the image's
            // rotation is not passed on.
            EXPECT_EQ(made.rotation(), engine::Quaternion::identity()) << "the token is not turned";
        }
        // Setup was given the path "tokens/enemy", and the event carries the name without its
        // folder.
        EXPECT_EQ(placed, c.placedEvent ? std::vector<std::string>{"enemy"} : std::vector<std::string>{}) << c.what;
        // This flag is static and the rig's destructor does not touch it, so it is put back here
        // for the next case and the next test.
        PointerManager::pointerOverUi = false;
    }
}

// The inputs have their case reversed so that both halves of the rule are tested: "eNEMY" needs
// its first letter raised and the rest lowered, and "platoon" needs each letter raised.
TEST(MapToken, BuildTextCapitalisesTheFirstLabelAndWritesTheSecondInUpperCase) {
    TokenRig rig;
    rig.token->labelFirst = std::make_shared<TextObject>();
    rig.token->labelFirst->AddText("eNEMY");
    rig.token->labelSecond = std::make_shared<TextObject>();
    rig.token->labelSecond->AddText("platoon");
    rig.token->BuildText();
    EXPECT_EQ(rig.token->GetText(), std::string("Enemy") + MapToken::kLabelSeparator + "PLATOON");
}

}  // namespace
}  // namespace game
