// The mission editor's scene: object rows (select, rename, delete), the map choice with the
// content moved between maps, the save key, the unit palette's limits, the settings panel, and
// a mission of notes, groups, points and props saved, cleared, loaded and saved again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/context_popup.h"
#include "editor/dialogue_objects.h"
#include "editor/dialogue_panel.h"
#include "editor/event_object.h"
#include "editor/event_panel.h"
#include "editor/editor_map_point.h"
#include "editor/editor_mission_file.h"
#include "editor/editor_notice.h"
#include "editor/editor_skin.h"
#include "editor/editor_start_screen.h"
#include "editor/group_panels.h"
#include "editor/layered_object.h"
#include "editor/map_note_panel.h"
#include "editor/mission_loader_prefabs.h"
#include "editor/mission_editor_manager.h"
#include "editor/mission_settings_panel.h"
#include "editor/object_list.h"
#include "editor/placed_unit.h"
#include "editor/register_types.h"
#include "foundation/game_state_flags.h"
#include "frontend/ui_drag.h"
#include "mission/map_grid.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/io/file_system.h"
#include "platform/servers/input.h"
#include "platform/servers/screen.h"
#include "platform/servers/servers.h"
#include "platform/ui/event_system.h"
#include "tests/foundation/text_fixture.h"
#include "tests/support/shell.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;

// Builds small editor scenes in code, drives them with queued input or direct calls, and steps the
// engine so that components react before the checks. MapsScene supplies a manager, three maps and
// a tool panel, and PanelsScene hangs the note, group, prop and point panels below that tool
// panel. The current mission and its folder are static state of MissionEditorManager, so a test
// sets them before it saves. In the round trips, Save gathers the placed objects into the mission
// record, ClearAll removes the objects, loading builds them again from the record or the file, and
// a second Save must give the same text.
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

// Only queues the event; components see it during the next Step. Callers push KeyDown, step, push
// KeyUp and step again, so that a later KeyDown counts as a new press.
void Key(engine::InputEventKind kind, engine::KeyCode key) {
    engine::InputEvent e;
    e.kind = kind;
    e.key = key;
    engine::Servers::Current().input().Push(e);
}

// The result is handed straight to OnClick, so no pointer position or hit test is involved. Button
// 0 is the left and 1 the right button, and a count of 2 makes a double click.
engine::ui::PointerEventData Click(int button, int count = 1) {
    engine::ui::PointerEventData d;
    d.button = button;
    d.clickCount = count;
    return d;
}

// An object list with a row template: label graphic, arrow, child area and name input.
ObjectList& MakeList(GameObject& parent, std::shared_ptr<EditorSkin> skin = nullptr) {
    GameObject& listObject = GameObject::Create("List", &parent);
    ObjectList& list = listObject.AddComponent<ObjectList>();
    GameObject& templ = GameObject::Create("Row", &listObject);
    // Rows are copies of this template, which itself stays inactive and out of sight.
    templ.SetActive(false);
    ListRow& row = templ.AddComponent<ListRow>();
    row.skin = std::move(skin);
    row.labelGraphic = &GameObject::Create("Label", &templ).AddComponent<engine::ui::Image>();
    row.arrow = &GameObject::Create("Arrow", &templ);
    row.childArea = &GameObject::Create("Children", &templ).transform();
    GameObject& name = GameObject::Create("Name", &templ);
    auto& input = name.AddComponent<engine::ui::InputField>();
    input.textComponent = &GameObject::Create("Text", &name).AddComponent<engine::ui::Text>();
    row.nameInput = &input;
    list.rowPrefab = &templ;
    // The template hangs under the list object and not under this area, so the area's child count
    // is the number of top-level rows alone.
    list.rootArea = &GameObject::Create("Rows", &listObject).transform();
    return list;
}

class EditorScene : public testing::TextFixture {
protected:
    EditorScene() {
        engine().SetDataPath(kData);
        UseEditorMissionFiles();
        // Missions are kept below the fixture's temporary folder, so what the tests save stays out
        // of the data folder that they read from.
        MissionEditorManager::SetMissionsFolder(tmp.str() + "/missions");
    }
};

TEST_F(EditorScene, RowsSelectWithTheSkinRenameAndDeleteWithTheirChildren) {
    auto skin = std::make_shared<EditorSkin>();
    ObjectList& list = MakeList(GameObject::Create("Panel"), skin);
    ListRow* a = list.AddRow(0);
    ListRow* b = list.AddRow(0);
    ASSERT_TRUE(a && b);
    a->SetName("Alpha");
    std::vector<ListRow*> selected;
    list.rowSelected.AddListener([&](ListRow* r) { selected.push_back(r); });
    int changed = 0;
    list.changed.AddListener([&] { ++changed; });
    engine().Step();

    a->OnClick(Click(0));
    EXPECT_EQ(list.selectedRow.get(), a);
    EXPECT_TRUE(EditorSkin::SameColour(a->labelGraphic->color, {0, 0, 1, 1})) << "a highlighted row is blue";
    // Selecting b has to take the highlight off a and give its label back its own colour, since a
    // list has one selected row at a time.
    b->OnClick(Click(0));
    EXPECT_FALSE(a->highlighted);
    EXPECT_TRUE(EditorSkin::SameColour(a->labelGraphic->color, a->ownColour));
    EXPECT_EQ(selected, (std::vector<ListRow*>{a, b}));

    b->OnClick(Click(1));
    EXPECT_EQ(list.selectedRow.get(), b) << "a right click changes nothing";
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_TRUE(log.Has(LogLevel::Info, {"right click"}));

    // A deeper row goes into the selected row's child area.
    ListRow* child = list.AddRow(1);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->transform().parent(), b->childArea.get());
    b->SetExpanded(true);
    EXPECT_TRUE(b->childArea->gameObject().activeSelf());
    // Reset folds the row up again: the child area opened by SetExpanded is hidden, but the child
    // row inside it lives on and is used further down.
    b->Reset();
    EXPECT_FALSE(b->childArea->gameObject().activeSelf());

    // A double click edits the name; the end of editing renames the row and tells its panel.
    std::string renamed;
    // The row calls this event when it is renamed. The test supplies its own, as a panel would, to
    // catch the new name.
    a->nameChanged = std::make_shared<engine::Event<std::string>>();
    a->nameChanged->AddListener([&](const std::string& n) { renamed = n; });
    a->OnClick(Click(0, 2));
    // The double click leaves the keyboard focus on the name input. That focus is what makes the
    // first Delete press below do nothing.
    EXPECT_EQ(engine::ui::EventSystem::currentSelectedGameObject(), &a->nameInput->gameObject());
    EXPECT_EQ(list.selectedRow.get(), b) << "a double click does not select";
    // Raising the event by hand renames the row but does not move the focus, so for the Delete key
    // the name still counts as being edited.
    a->nameInput->onEndEdit.Invoke("Bravo");
    EXPECT_EQ(a->gameObject().name(), "Bravo");
    EXPECT_EQ(renamed, "Bravo");

    // Delete while a name is edited deletes nothing; otherwise the selected row goes.
    Key(engine::InputEventKind::KeyDown, engine::KeyCode::Delete);
    engine().Step();
    Key(engine::InputEventKind::KeyUp, engine::KeyCode::Delete);
    engine().Step();
    EXPECT_EQ(changed, 0);
    // Taking the focus away ends the editing state. From here the Delete key acts on the selected
    // row, which is still b.
    engine::ui::EventSystem::SetSelectedGameObject(nullptr);
    int destroyed = 0;
    child->destroyed.AddListener([&] { ++destroyed; });
    Key(engine::InputEventKind::KeyDown, engine::KeyCode::Delete);
    engine().Step();
    Key(engine::InputEventKind::KeyUp, engine::KeyCode::Delete);
    engine().Step(2);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(destroyed, 1) << "the rows beneath go with their row";
    // The area held a and b, and only a is left. The child row was never counted here, because it
    // lived in b's child area.
    EXPECT_EQ(list.rootArea->childCount(), 1);
}

// A manager with three maps, each with its content holder, and a tool panel with a hidden page.
struct MapsScene {
    MissionEditorManager* manager = nullptr;
    ContextPopup* panel = nullptr;
    GameObject* page = nullptr;
    std::vector<GameObject*> holders;

    MapsScene() {
        GameObject& root = GameObject::Create("Editor");
        // The root stays inactive until the end of the constructor, so that the manager and the
        // panel wake up with the maps, the content and the tool panel already assigned.
        root.SetActive(false);
        manager = &root.AddComponent<MissionEditorManager>();
        for (const char* name : {"Valley", "Coast", "Hills"}) {
            GameObject& map = GameObject::Create(name, &root);
            // The order of the names fixes the map indices: Valley is 0, Coast is 1 and Hills is
            // 2. Several tests rely on these numbers.
            manager->maps.emplace_back(&map.AddComponent<MapGrid>());
            GameObject& holder = GameObject::Create("Holder", &map);
            holder.AddComponent<MapContentHolder>();
            holders.push_back(&holder);
        }
        GameObject& tools = GameObject::Create("Tools", &root);
        panel = &tools.AddComponent<ContextPopup>();
        GameObject& content = GameObject::Create("Content", &tools);
        panel->content = &content;
        // The page has no component of its own; it is told apart by the marker used as its name
        // and by its place under the content object.
        page = &GameObject::Create(ContextPopup::kPageMarker, &content);
        manager->toolPanel = panel;
        root.SetActive(true);
    }
};

TEST_F(EditorScene, ChoosingAnotherMapMovesTheContentAndStoresTheIndex) {
    MapsScene s;
    MissionEditorManager::currentMission = std::make_shared<EditorMissionData>();
    engine().Step();
    EXPECT_TRUE(GameStateFlags::GetFlag7()) << "the editor runs";
    EXPECT_FALSE(s.page->activeSelf()) << "pages wait for the first map";

    MissionEditorManager::SelectMap(2);
    EXPECT_TRUE(s.page->activeSelf());
    // Two objects sit side by side in the holder of map 2, and only this one bears the content
    // name, so the move can be seen to go by name and not to take the whole holder.
    GameObject& content = GameObject::Create(MissionEditorManager::kContentName, s.holders[2]);
    GameObject& other = GameObject::Create("Other", s.holders[2]);
    // The page is hidden by hand so that the next choice of a map would show it again if revealing
    // were not limited to the first one.
    s.page->SetActive(false);
    MissionEditorManager::SelectMap(0);
    EXPECT_FALSE(s.page->activeSelf()) << "only the first choice reveals the pages";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.manager->maps[i]->gameObject().activeSelf(), i == 0);
    EXPECT_EQ(content.transform().parent(), &s.holders[0]->transform());
    EXPECT_EQ(other.transform().parent(), &s.holders[2]->transform()) << "only the content moves";
    EXPECT_EQ(MissionEditorManager::currentMission.value()->mapIndex, 0);
    EXPECT_EQ(MapGrid::instance.get(), s.manager->maps[0].get());

    // The scene has the indices 0 to 2. With 5 the mission record takes the number, while the
    // manager goes on showing map 0.
    MissionEditorManager::SelectMap(5);
    EXPECT_EQ(MissionEditorManager::currentMission.value()->mapIndex, 5) << "stored even when no map has it";
    EXPECT_EQ(s.manager->currentMapIndex, 0);
}

TEST_F(EditorScene, CtrlSSavesWithANoticeAndAFailedSaveWarnsAndKeepsTheFile) {
    MapsScene s;
    GameObject& noticeObject = GameObject::Create("Notice");
    auto& notice = noticeObject.AddComponent<EditorNotice>();
    notice.text = &noticeObject.AddComponent<engine::ui::Text>();
    MissionEditorManager::currentMission = std::make_shared<EditorMissionData>();
    MissionEditorManager::currentMission.value()->missionTitle = "Ford";
    const std::string folder = tmp.str() + "/missions/ford/";
    ASSERT_TRUE(engine::FileSystem::CreateDirectory(folder).ok());
    MissionEditorManager::missionFolder = folder;
    const std::string file = folder + MissionEditorManager::missionFileName;
    engine().Step();

    struct Case {
        std::vector<engine::KeyCode> held;
        bool saves;
    };
    // The order matters: the file's existence is checked after every case and nothing deletes it
    // in between, so the one case that saves has to come last.
    const Case cases[] = {{{engine::KeyCode::S}, false},
                          {{engine::KeyCode::LeftControl}, false},
                          {{engine::KeyCode::RightControl, engine::KeyCode::S}, true}};
    for (const Case& c : cases) {
        // The keys of a case go down before the same Step, so a combination is seen as held
        // together. Releasing them afterwards keeps Ctrl from leaking into the next case.
        for (engine::KeyCode k : c.held) Key(engine::InputEventKind::KeyDown, k);
        engine().Step();
        for (engine::KeyCode k : c.held) Key(engine::InputEventKind::KeyUp, k);
        engine().Step();
        EXPECT_EQ(engine::FileSystem::FileExists(file), c.saves);
    }
    EXPECT_EQ(notice.text->text, MissionEditorManager::kSavedNotice);
    // The alpha is replaced by 1 on purpose, so that only the red, green and blue parts are
    // compared, whatever the notice's opacity is at this moment.
    EXPECT_TRUE(EditorSkin::SameColour({notice.text->color.r, notice.text->color.g, notice.text->color.b, 1},
                                       EditorNotice::kConfirmationColour));

    // The folder is gone (a removed disk, say): one warning notice, one error line.
    MissionEditorManager::missionFolder = tmp.str() + "/missing/";
    // Save does not create the missing folder; it reports the failure by notice and by log. The
    // file checked below is the one saved earlier in the ford folder.
    MissionEditorManager::Save();
    EXPECT_EQ(notice.text->text, MissionEditorManager::kSaveFailedNotice);
    EXPECT_EQ(log.Count(LogLevel::Error, {"could not be saved"}), 1);
    EXPECT_TRUE(engine::FileSystem::FileExists(file));
}

// Positions are in pixels, with y growing upwards. The panel judges a move by comparing positions,
// so callers step the engine after each call.
void MoveTo(float x, float y) {
    engine::InputEvent e;
    e.kind = engine::InputEventKind::PointerMove;
    e.position = {x, y};
    engine::Servers::Current().input().Push(e);
}

TEST_F(EditorScene, TheToolPanelHidesOnEscapeAndOnAnUpwardMoveInTheUpperView) {
    MapsScene s;
    engine().Step();
    const float h = static_cast<float>(engine::Screen::height());
    // Heights are fractions of the screen. A rise from 0.6 to 0.8 hides the panel and one from 0.1
    // to 0.3 does not, so the dividing line lies above the lower pair.
    const struct {
        const char* what;
        float fromY, toY;
        bool hides;
    } moves[] = {{"upward above the line", 0.6f, 0.8f, true},
                 {"downward above the line", 0.8f, 0.6f, false},
                 {"upward below the line", 0.1f, 0.3f, false}};
    for (const auto& m : moves) {
        // Showing the panel again undoes the hiding of the case before. Moving to the next
        // starting height is no upward move either: 0.8 stays at 0.8, and then 0.6 drops to 0.1.
        s.panel->Show();
        EXPECT_TRUE(GameStateFlags::GetFlag5());
        MoveTo(100, m.fromY * h);
        engine().Step();
        MoveTo(100, m.toY * h);
        engine().Step();
        EXPECT_EQ(s.panel->hidden, m.hides) << m.what;
        EXPECT_EQ(GameStateFlags::GetFlag5(), !m.hides) << m.what;
    }
    s.panel->Show();
    // Half a second is enough for a full fade in either direction, so the value has reached
    // exactly 1 here and 0 after Escape.
    engine().StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(s.panel->fade, 1.0f);
    Key(engine::InputEventKind::KeyDown, engine::KeyCode::Escape);
    engine().Step();
    EXPECT_TRUE(s.panel->hidden);
    engine().StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(s.panel->fade, 0.0f) << "faded out";
}

TEST_F(EditorScene, TheSkinsVersionCountsOnlyRealChanges) {
    EditorSkin skin;
    // Text size 30 is what a new skin already has, so setting it is no change and the version
    // stays 0. Only 31 raises it.
    skin.SetTextSizeB(30);
    EXPECT_EQ(skin.version, 0);
    skin.SetTextSizeB(31);
    EXPECT_EQ(skin.version, 1);
    // As a float this blue value is the next one above 1, so an exact comparison would count it as
    // a change. The skin compares with a tolerance instead.
    skin.SetColour(12, {0, 0, 1.0000001f, 1});
    EXPECT_EQ(skin.version, 1) << "a negligible difference is the same colour";
    skin.SetColour(12, {0, 0, 0.5f, 1});
    EXPECT_EQ(skin.version, 2);
    skin.SetColour(14, {1, 1, 1, 1});
    EXPECT_EQ(skin.version, 2);
}

TEST_F(EditorScene, TheUnitPaletteOffersEachLimitedTypeOnceAndNoneAtFive) {
    // There is no manager in this scene to raise the flag that says the editor runs, so the test
    // raises it before the spawner's first Step.
    GameStateFlags::SetFlag7(true);
    GameObject& paletteObject = GameObject::Create("Palette");
    auto& spawner = paletteObject.AddComponent<PlacedUnitSpawner>();
    // Six limited types are one more than the five limited units allowed, so L6 can show that the
    // limit hides even a type that was never placed.
    for (const char* name : {"L1", "L2", "L3", "L4", "L5", "L6"}) spawner.unitPrefabs.push_back({name, "none", nullptr, false});
    spawner.unitPrefabs.push_back({"Free", "none", nullptr, true});
    GameObject& templ = GameObject::Create("Item");
    templ.SetActive(false);
    templ.AddComponent<UiDrag>();
    templ.AddComponent<PaletteButton>();
    spawner.paletteTemplate = &templ;
    spawner.paletteContent = &GameObject::Create("Items").transform();
    engine().Step();
    const auto shown = [] {
        // The items come out in order of name, which is why Free stands first although it was
        // added last. Each name is followed by a space, so the expected strings end in one.
        std::string s;
        for (const auto& [name, item] : *PlacedUnitSpawner::paletteItems)
            if (item && item->gameObject().activeSelf()) s += name + " ";
        return s;
    };
    EXPECT_EQ(shown(), "Free L1 L2 L3 L4 L5 L6 ");
    std::vector<GameObject*> units;
    const auto place = [&](const char* name, bool unlimited) {
        // The unit is named like a fresh copy of a prefab, and the palette still has to match it
        // to its item, so the copy marker must not count.
        GameObject& u = GameObject::Create(std::string(name) + "(Clone)");
        u.AddComponent<PlacedUnit>().unlimited = unlimited;
        units.push_back(&u);
        engine().Step();
    };
    place("L1", false);
    EXPECT_EQ(shown(), "Free L2 L3 L4 L5 L6 ") << "a placed limited type hides its own item at once";
    place("Free", true);
    place("Free", true);
    EXPECT_EQ(shown(), "Free L2 L3 L4 L5 L6 ") << "unlimited units never change the palette";
    // With L1 these make five limited units. The two Free units already on the map do not count
    // towards the limit.
    for (const char* n : {"L2", "L3", "L4", "L5"}) place(n, false);
    EXPECT_EQ(shown(), "Free ") << "five limited units: no limited item at all";
    // The list holds L1, Free, Free, L2, L3, L4, L5, so index 4 is L3. Four limited units remain,
    // and the items of the two types not on the map return: L3 and L6.
    engine::Destroy(*units[4]);  // L3
    engine().Step();
    EXPECT_EQ(shown(), "Free L3 L6 ");
    // The test added only a PlacedUnit; the EditorObject beside it, with the right kind, comes
    // from that component.
    EXPECT_EQ(units[0]->GetComponent<EditorObject>()->kind, static_cast<int>(EditorObjectKind::PlacedUnit));
}

TEST_F(EditorScene, TheSettingsPanelWritesTheRecordAndShowsItsMap) {
    MapsScene s;
    auto mission = std::make_shared<EditorMissionData>();
    mission->mapIndex = 2;
    mission->missionTitle = "Ford";
    mission->startYear = 1983;
    MissionEditorManager::currentMission = mission;
    GameObject& panelObject = GameObject::Create("Settings");
    // The panel is wired while inactive, so that on waking it finds its inputs and the dropdown
    // and can fill them from the mission set above.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<MissionSettingsPanel>();
    const auto input = [&](const char* name) { return &GameObject::Create(name, &panelObject).AddComponent<engine::ui::InputField>(); };
    panel.titleInput = input("Title");
    panel.textInput = input("Text");
    for (auto& d : panel.dateInputs) d = input("Date");
    panel.mapDropdown = &GameObject::Create("Map", &panelObject).AddComponent<engine::ui::Dropdown>();
    panelObject.SetActive(true);
    engine().Step();

    std::vector<std::string> options;
    for (const auto& o : panel.mapDropdown->options) options.push_back(o.text);
    EXPECT_EQ(options, (std::vector<std::string>{"Valley", "Coast", "Hills"}));
    EXPECT_EQ(s.manager->currentMapIndex, 2) << "the stored map is shown";
    EXPECT_EQ(panel.titleInput->text(), "Ford");
    EXPECT_EQ(panel.dateInputs[0]->text(), "1983");

    const struct {
        const char* text;
        int stored;
    } years[] = {{"1944", 1944}, {"", 0}, {"19x4", 0}, {"+7", 7}};
    // The whole text has to be a number. "19x4" gives 0 and not 19, an empty text gives 0 as well,
    // and a leading plus sign is accepted.
    for (const auto& y : years) {
        panel.dateInputs[0]->SetText(y.text);
        EXPECT_EQ(mission->startYear, y.stored) << y.text;
    }
    panel.dateInputs[3]->SetText("23");
    EXPECT_EQ(mission->startHour, 23);
    panel.titleInput->SetText("Crossing");
    EXPECT_EQ(mission->missionTitle, "Crossing");
    // One change of the dropdown reaches two places: the index stored in the mission record and
    // the map the manager shows.
    panel.mapDropdown->SetValue(1);
    EXPECT_EQ(mission->mapIndex, 1);
    EXPECT_EQ(s.manager->currentMapIndex, 1);
    EXPECT_EQ(panel.previewImage.get(), nullptr);

    // The local pointer keeps the record alive after the manager lets go of it, so the test can
    // still see that SetTitle left it alone.
    MissionEditorManager::currentMission = nullptr;
    MissionSettingsPanel::SetTitle("Nothing");
    EXPECT_EQ(mission->missionTitle, "Crossing") << "no current mission: nothing changes";
}

TEST_F(EditorScene, NewMissionsGetSafeFreeFolderNamesAndADamagedFileIsKeptAndNotOpened) {
    const std::string root = MissionEditorManager::GetMissionsFolder() + "/";
    // This folder exists beforehand, so the title "Ford crossing" has to get the suffix 2 in the
    // table below.
    ASSERT_TRUE(engine::FileSystem::CreateDirectory(root + "Ford crossing").ok());
    const struct {
        std::string title;
        std::string folder;
    } cases[] = {{"Hill 203", "Hill 203/"},
                 {"Ford crossing", "Ford crossing 2/"},
                 {"../..", "Mission/"},
                 {"\x01\x02", "Mission/"},
                 {"a/b", "a_b/"}};
    // Asking for a name creates nothing. Two titles can therefore both fall back to "Mission/",
    // and "Hill 203" is still free when the mission is made below.
    for (const auto& c : cases) EXPECT_EQ(EditorStartScreen::NewMissionFolder(c.title), root + c.folder) << c.title;
    const std::string longName = EditorStartScreen::NewMissionFolder(std::string(1000, 'x'));
    // The extra 1 is the slash at the end of the returned path; the folder name itself has to fit
    // the file system's limit.
    EXPECT_LE(longName.size() - root.size(), engine::FileSystem::kMaxFileNameBytes + 1);

    GameObject& noticeObject = GameObject::Create("Notice");
    auto& notice = noticeObject.AddComponent<EditorNotice>();
    notice.text = &noticeObject.AddComponent<engine::ui::Text>();
    // One call makes the mission current, sets its folder and writes the first file, which is why
    // the file can be read back without a Save.
    EditorStartScreen::NewMission("Hill 203");
    ASSERT_TRUE(MissionEditorManager::currentMission.value());
    EXPECT_EQ(MissionEditorManager::missionFolder.value(), root + "Hill 203/");
    engine::Result<EditorMissionData> saved = EditorMissionFile::Read(root + "Hill 203/mission.json");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->missionTitle, "Hill 203");
    EXPECT_EQ(EditorStartScreen::NewMissionFolder("Hill 203"), root + "Hill 203 2/") << "now taken";

    // The JSON stops in the middle of a string, so it cannot be parsed. The folder was created at
    // the start of the test.
    const std::string damaged = tmp.Write("missions/Ford crossing/mission.json", "{\"missionTitle\": \"Fo");
    const auto before = MissionEditorManager::currentMission.value();
    EXPECT_FALSE(EditorStartScreen::OpenMission(root + "Ford crossing"));
    EXPECT_EQ(notice.text->text, EditorStartScreen::kUnreadableNotice);
    EXPECT_EQ(MissionEditorManager::currentMission.value(), before) << "the open mission stays";
    EXPECT_EQ(engine::FileSystem::ReadAllText(damaged).value(), "{\"missionTitle\": \"Fo") << "the file is kept as it is";
    // The damaged mission is still listed beside Hill 203, so failing to open it does not remove
    // it from the list.
    EXPECT_EQ(EditorStartScreen::ListMissions().size(), 2u);
}

// The tool panel's notes, groups and props, and a map, wired to a manager as in the scene.
struct PanelsScene {
    MapsScene maps;
    MapNotePanel* notes = nullptr;
    SpawnGroupPanel* spawns = nullptr;
    PointGroupPanel* routes = nullptr;
    LayeredObjectSpawner* props = nullptr;
    MapPointSpawner* points = nullptr;
    GameObject* editSection = nullptr;

    PanelsScene() {
        GameObject& tools = maps.panel->gameObject();
        GameObject& noteObject = GameObject::Create("Notes", &tools);
        // The tool panel is already active by now, so each panel gets its own inactive spell while
        // its fields are set, and wakes complete.
        noteObject.SetActive(false);
        notes = &noteObject.AddComponent<MapNotePanel>();
        notes->notePrefab = "tokens/map_point_label";
        editSection = &GameObject::Create("Edit", &noteObject);
        notes->editSection = editSection;
        // The returned list is not assigned anywhere: the panel finds the list beneath it by
        // itself and offers it as objectList, which the tests use.
        MakeList(noteObject);
        noteObject.SetActive(true);
        for (int k = 0; k < 2; ++k) {
            GameObject& g = GameObject::Create(k == 0 ? "Spawns" : "Routes", &tools);
            g.SetActive(false);
            // Both group panels share the GroupPanel base, so the prefab, the four controls and
            // the list are wired once through it for either type.
            GroupPanel* p = k == 0 ? static_cast<GroupPanel*>(&g.AddComponent<SpawnGroupPanel>())
                                   : static_cast<GroupPanel*>(&g.AddComponent<PointGroupPanel>());
            p->pointPrefab = "tokens/map_point_label";
            for (auto* control : {&p->newGroupControl, &p->deleteGroupControl, &p->addPointControl, &p->deletePointControl})
                *control = &GameObject::Create("Control", &g);
            MakeList(g);
            g.SetActive(true);
            if (k == 0) spawns = static_cast<SpawnGroupPanel*>(p);
            else routes = static_cast<PointGroupPanel*>(p);
        }
        GameObject& propObject = GameObject::Create("Props", &tools);
        props = &propObject.AddComponent<LayeredObjectSpawner>();
        GameObject::Create("Trees item", &propObject).AddComponent<UiDrag>().data = "editor/trees";
        GameObject& pointObject = GameObject::Create("Points", &tools);
        points = &pointObject.AddComponent<MapPointSpawner>();
        GameObject& item = GameObject::Create("Bridge item", &pointObject);
        // This is the only type with an item in this scene, so a point of type 3 can be created,
        // while type 9 yields null.
        item.AddComponent<MapPointPaletteKey>().pointType = 3;
        item.AddComponent<UiDrag>().data = "tokens/map_point_label";
        GameObject::Create(MapPointSpawner::kPointRootName);
    }
};

TEST_F(EditorScene, NotesGroupsPointsAndPropsSaveClearLoadAndSaveTheSameFile) {
    PanelsScene s;
    auto mission = std::make_shared<EditorMissionData>();
    MissionEditorManager::currentMission = mission;
    engine().Step();
    // The choice reveals the tool pages and puts index 1 into the mission, which the later load
    // has to bring back.
    MissionEditorManager::SelectMap(1);
    engine().Step();

    // A note, renamed through its row, with a text and linked ids.
    s.notes->AddNote();
    ListRow* noteRow = s.notes->objectList->rootArea->GetChild(0).gameObject().GetComponent<ListRow>();
    // The row has to be selected first, because SetText and CurrentRecord work on the selected
    // note.
    noteRow->OnClick(Click(0));
    EXPECT_TRUE(s.editSection->activeSelf());
    noteRow->SetName("Ford note");
    s.notes->SetText("Cross here");
    s.notes->CurrentRecord()->objectIds = {41, 42};
    // A spawn group with two points, a point group with one; a point needs a group.
    EXPECT_EQ(s.spawns->CreatePoint({}), nullptr) << "no group selected";
    s.spawns->AddGroup();
    ListRow* groupRow = s.spawns->objectList->rootArea->GetChild(0).gameObject().GetComponent<ListRow>();
    groupRow->OnClick(Click(0));
    EXPECT_TRUE(s.spawns->addPointControl->activeSelf());
    EditorSpawnPoint* first = s.spawns->CreatePoint({});
    ASSERT_NE(first, nullptr);
    // A position away from the origin lets the saved record be traced to this first point, which
    // checks the order of the saved points too.
    first->transform().SetPosition({1.5f, 0, 2.5f});
    // The group is selected again before the second point, since a point joins the group that is
    // selected at that time.
    groupRow->OnClick(Click(0));
    s.spawns->AddPoint();
    s.routes->AddGroup();
    s.routes->objectList->rootArea->GetChild(0).gameObject().GetComponent<ListRow>()->OnClick(Click(0));
    s.routes->SetNumber(3);
    s.routes->AddPoint();
    // A prop and a map point.
    LayeredObjectRecord tree;
    tree.objectType = static_cast<int>(LayeredObjectType::Trees);
    tree.position = {3, 0, 4};
    tree.scale = {1, 1, 1};
    ASSERT_NE(s.props->CreateObject(tree), nullptr);
    ASSERT_NE(s.points->CreatePoint(3, {2, 0, 1}), nullptr);
    EXPECT_EQ(s.points->CreatePoint(9, {2, 0, 1}), nullptr) << "a type without an item";
    // A Step lets the new objects register before Save, which collects what it finds on the map.
    engine().Step();

    MissionEditorManager::Save();
    // The whole record as text is the yardstick for the reload, so ids, links and order are
    // compared along with the values checked one by one below.
    const std::string saved = EditorMissionFile::ToText(*mission);
    ASSERT_EQ(mission->mapNotes.size(), 1u);
    EXPECT_EQ(mission->mapNotes[0].name, "Ford note");
    EXPECT_EQ(mission->mapNotes[0].text, "Cross here");
    ASSERT_EQ(mission->spawnPoints.size(), 2u);
    EXPECT_EQ(mission->spawnPoints[0].groupId, mission->spawnGroups.at(0).id);
    EXPECT_FLOAT_EQ(mission->spawnPoints[0].position.x, 1.5f);
    EXPECT_EQ(mission->pointGroups.at(0).number, 3);
    EXPECT_EQ(mission->groupedPoints.size(), 1u);
    EXPECT_EQ(mission->layeredObjects.size(), 1u);
    ASSERT_EQ(mission->mapPoints.size(), 1u);
    EXPECT_EQ(mission->mapPoints[0].pointType, 3);

    MissionEditorManager::ClearAll();
    engine().Step();
    EXPECT_EQ(s.notes->objectList->rootArea->childCount(), 0) << "clearing the labels takes their rows";
    EXPECT_EQ(s.spawns->objectList->rootArea->childCount(), 0);
    // The scene is rebuilt from the record still held in memory; ClearAll removed the objects but
    // left the mission alone. No file is read here.
    s.maps.manager->LoadScene();
    engine().Step();
    MissionEditorManager::Save();
    // Equal text means that the rebuilt objects kept their saved ids. Fresh ids would change the
    // links between points and groups.
    EXPECT_EQ(EditorMissionFile::ToText(*mission), saved);

    // Deleting the group's row takes its points off the map.
    ListRow* loadedGroup = s.spawns->objectList->rootArea->GetChild(0).gameObject().GetComponent<ListRow>();
    // The row was looked up anew because the rows from before ClearAll are gone, and groupRow must
    // not be used any more.
    loadedGroup->OnClick(Click(0));
    s.spawns->DeleteSelected();
    engine().Step(2);
    // Save makes the record's lists anew from the objects present, so deleted groups and points
    // vanish from it instead of lingering.
    MissionEditorManager::Save();
    EXPECT_TRUE(mission->spawnGroups.empty());
    EXPECT_TRUE(mission->spawnPoints.empty());
    EXPECT_FALSE(s.spawns->deleteGroupControl->activeSelf()) << "nothing selected after a delete";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// What the player makes in the editor, headless: the editor scene's own panels, a mission made
// with them, saved, cleared, opened again and saved the same, then played by the game.
TEST_F(EditorScene, AMissionMadeInTheEditorSavesTheSameAfterAReloadAndPlaysToAResult) {
    PanelsScene s;
    GameObject& tools = s.maps.panel->gameObject();
    // These two panels come from the prefabs in the data folder, already wired, in contrast to the
    // panels that PanelsScene puts together by hand.
    ASSERT_NE(engine::InstantiatePrefab("editor/event_panel", &tools.transform()), nullptr);
    ASSERT_NE(engine::InstantiatePrefab("editor/dialogue_panel", &tools.transform()), nullptr);
    GameObject& unitsObject = GameObject::Create("Units", &tools);
    auto& units = unitsObject.AddComponent<PlacedUnitSpawner>();
    units.unitPrefabs = {{"Rifle platoon", "editor/units/rifle_platoon", nullptr, false},
                         {"Enemy infantry", "editor/units/enemy_infantry", nullptr, true}};
    // Types 0 to 10 each get an item, because CreatePoint returns null for a type that has none.
    for (int type = 0; type < 11; ++type) {
        GameObject& item = GameObject::Create("Point item", &s.points->gameObject());
        item.AddComponent<MapPointPaletteKey>().pointType = type;
        item.AddComponent<UiDrag>().data = "editor/map_points/point_" + std::to_string(type);
    }
    engine().Step();
    EditorStartScreen::NewMission("Hill 203");
    engine().Step();
    const std::string folder = MissionEditorManager::missionFolder.value();
    // Nobody assigned these two fields in the test; the manager has picked up the panels from the
    // scene.
    ASSERT_TRUE(s.maps.manager->eventPanel && s.maps.manager->dialoguePanel);

    // Settings, units, one map point of each type, a win and a lose note.
    MissionSettingsPanel::SetText("Take the hill before dawn.");
    // The values are text, as typed into the input fields. Position 0 is the year and position 3
    // the hour.
    const char* date[] = {"1983", "6", "12", "5", "0"};
    for (int i = 0; i < 5; ++i) MissionSettingsPanel::SetDateField(i, date[i]);
    MissionSettingsPanel::SetMap(0);
    PlacedUnitRecord rifles;
    rifles.prefabName = "Rifle platoon";
    rifles.position = {1.2f, 0, 1.4f};
    rifles.scale = {1, 1, 1};
    ASSERT_NE(units.CreateUnit(rifles), nullptr);
    // The record is only a description, so it can be altered and used again for a second unit; the
    // scale carries over.
    rifles.prefabName = "Enemy infantry";
    rifles.position = {2.6f, 0, 2.4f};
    ASSERT_NE(units.CreateUnit(rifles), nullptr);
    // The points are spread along x from 0 to 3 in steps of 0.3, so no two share a position.
    for (int type = 0; type < 11; ++type) ASSERT_NE(s.points->CreatePoint(type, {0.3f * type, 0, 1}), nullptr) << type;
    MapNoteRecord win;
    win.name = "Hill taken";
    win.noteType = static_cast<int>(NoteType::Win);
    MapNoteRecord lose = win;
    lose.name = "Too late";
    lose.noteType = static_cast<int>(NoteType::Loss);
    lose.text = "Dawn came";
    s.notes->CreateNote(win);
    MapNote* loseNote = s.notes->CreateNote(lose);
    ASSERT_NE(loseNote, nullptr);
    // The timer below refers to this note by id, so the note has to exist first. The chain is
    // built from its end: note, timer, then start event.
    const int loseId = loseNote->GetComponent<EditorObject>()->GetId();
    // A spawn group and a point group with a point each.
    s.spawns->AddGroup();
    // This selects the first group without going through a click. AddPoint needs a selected group
    // to put the point in.
    s.spawns->objectList->SetSelectedDirect(s.spawns->objectList->rootArea->GetChild(0).gameObject().GetComponent<ListRow>());
    s.spawns->AddPoint();
    s.routes->AddGroup();
    s.routes->objectList->SetSelectedDirect(s.routes->objectList->rootArea->GetChild(0).gameObject().GetComponent<ListRow>());
    s.routes->AddPoint();
    // An event chain: the start activates a timer whose end loses the mission.
    EventRecord timer;
    timer.name = "Dawn";
    timer.valueA = 5.0f;
    timer.endTriggerIds = {loseId};
    EventObject* timerEvent = s.maps.manager->eventPanel->CreateEvent(timer);
    ASSERT_NE(timerEvent, nullptr);
    EventRecord start;
    start.name = "Start";
    start.conditionType = 3;
    start.activeAtStart = true;
    // The id is read from the object just created, so the start event points at the timer as it is
    // registered in this scene.
    start.activateIds = {timerEvent->GetComponent<EditorObject>()->GetId()};
    ASSERT_NE(s.maps.manager->eventPanel->CreateEvent(start), nullptr);
    // A dialogue with a group and an option.
    DialoguePanel& dialogues = *s.maps.manager->dialoguePanel;
    DialogueObject* dialogue = dialogues.CreateDialogue({0, "Orders", 0, 0});
    ASSERT_NE(dialogue, nullptr);
    // Parents come first here as well: the group stores the id of its dialogue, and the option
    // below stores the id of its group.
    DialogueGroupObject* group = dialogues.CreateGroup({0, "Support", 1, false, dialogue->GetComponent<EditorObject>()->GetId()});
    ASSERT_NE(group, nullptr);
    DialogueOptionRecord option;
    option.name = "Hold";
    option.text = "Hold the hill.";
    option.groupId = group->GetComponent<EditorObject>()->GetId();
    ASSERT_NE(dialogues.CreateOption(option), nullptr);
    engine().Step();

    MissionEditorManager::Save();
    // The file's text is kept now because the second Save writes to the same path and would
    // otherwise replace the only copy to compare with.
    engine::Result<std::string> first = engine::FileSystem::ReadAllText(folder + MissionEditorManager::missionFileName);
    ASSERT_TRUE(first);
    const EditorMissionData& m = *MissionEditorManager::currentMission.value();
    EXPECT_EQ(m.placedUnits.size(), 2u);
    EXPECT_EQ(m.mapPoints.size(), 11u);
    EXPECT_EQ(m.mapNotes.size(), 2u);
    EXPECT_EQ(m.events.size(), 2u);
    EXPECT_EQ(m.dialogueOptions.size(), 1u);
    EXPECT_EQ(m.spawnPoints.size(), 1u);
    EXPECT_EQ(m.groupedPoints.size(), 1u);
    EXPECT_EQ(m.startYear, 1983);

    MissionEditorManager::ClearAll();
    engine().Step();
    EXPECT_TRUE(MissionEditorManager::GetRegistry().empty());
    // In contrast to a load from memory, this reads the file again, so reading and writing are
    // both part of the comparison.
    ASSERT_TRUE(EditorStartScreen::OpenMission(folder));
    engine().Step();
    MissionEditorManager::Save();
    EXPECT_EQ(engine::FileSystem::ReadAllText(folder + MissionEditorManager::missionFileName).value(), *first);

    const std::string app = CALLSIGN_APP_PATH;
    // The rest needs the built game program. By this point the editor half of the test has already
    // run.
    if (!engine::FileSystem::FileExists(app)) GTEST_SKIP() << "callsign is not built";
    // The game gets its own home below the temporary folder, and a fixed seed so that the run can
    // be repeated. The mission is passed as the folder just saved.
    const auto played = testing_support::Shell(app + " --data " + kData + " --home '" + tmp.str() +
                                               "/home' run --user-mission '" + folder + "' --seed 1 --seconds 60");
    ASSERT_EQ(played.status, 0) << played.output;
    // The loss comes from the event chain: Start is active at once and activates Dawn, whose end
    // triggers the loss note. This shows that the ids still link up in the game.
    EXPECT_NE(played.output.find("result: lost"), std::string::npos) << played.output;
}

}  // namespace
}  // namespace game
