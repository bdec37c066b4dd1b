// One group of RegisterEditorTypes(): the editor scene (manager parts, object lists, the tool
// panel, notices, skin), the placed units, map points and layered props with their palettes,
// the settings panel, map notes, and spawn and point groups.
#include "editor/context_popup.h"
#include "editor/editor_map_point.h"
#include "editor/editor_notice.h"
#include "editor/editor_skin.h"
#include "editor/editor_start_screen.h"
#include "editor/group_panels.h"
#include "editor/label_notifier.h"
#include "editor/layered_object.h"
#include "editor/map_note_panel.h"
#include "editor/mission_editor_manager.h"
#include "editor/mission_settings_panel.h"
#include "editor/object_list.h"
#include "editor/placed_unit.h"
#include "editor/register_types_groups.h"
#include "platform/core/type_registry.h"

namespace game {

// Adds this group to the one registry that all groups share through Get(). The string, not the C++
// class name, is the key, so a class can be renamed freely while its string stays; changing a
// string cuts off whatever refers to the old one.
void RegisterEditorTypes1() {
    auto& r = engine::TypeRegistry::Get();
    // Registered as an asset, unlike the rest of this group, which are components.
    r.RegisterAsset<EditorSkin>("EditorSkin");
    r.RegisterComponent<MapContentHolder>("MapContentHolder");
    r.RegisterComponent<EditorNotice>("EditorNotice");
    r.RegisterComponent<ContextPopup>("ContextPopup").Hook("Show", &ContextPopup::Show).Hook("Hide", &ContextPopup::Hide);
    r.RegisterComponent<ObjectList>("ObjectList");
    r.RegisterComponent<ListRow>("ListRow").Hook("ToggleExpanded", &ListRow::ToggleExpanded);
    r.RegisterComponent<LabelNotifier>("LabelNotifier");
    // BuildPalette looks for this component on the template and keeps the one on each copy, so
    // UpdatePalette can only show or hide items that carry it.
    r.RegisterComponent<PaletteButton>("PaletteButton");
    // Its field list holds the icon and the unlimited mark but not the record, which Apply fills
    // at run time.
    r.RegisterComponent<PlacedUnit>("PlacedUnit");
    // paletteBuilt is left out of the field list, so a newly loaded spawner starts with false and
    // builds its palette.
    r.RegisterComponent<PlacedUnitSpawner>("PlacedUnitSpawner");
    r.RegisterComponent<EditorMapPoint>("EditorMapPoint");
    r.RegisterComponent<MapPointPaletteKey>("MapPointPaletteKey");
    r.RegisterComponent<MapPointSpawner>("MapPointSpawner");
    r.RegisterComponent<LayeredObject>("LayeredObject");
    r.RegisterComponent<LayeredObjectSpawner>("LayeredObjectSpawner");
    r.RegisterComponent<MissionSettingsPanel>("MissionSettingsPanel");
    r.RegisterComponent<EditorStartScreen>("EditorStartScreen").Hook("NewFromInput", &EditorStartScreen::NewFromInput);
    r.RegisterComponent<MapNote>("MapNote");
    r.RegisterComponent<MapNoteRowLink>("MapNoteRowLink");
    r.RegisterComponent<MapNotePanel>("MapNotePanel")
        .Hook("AddNote", &MapNotePanel::AddNote)
        .Hook("DeleteSelected", &MapNotePanel::DeleteSelected);
    r.RegisterComponent<EditorSpawnGroup>("EditorSpawnGroup");
    r.RegisterComponent<EditorPointGroup>("EditorPointGroup");
    r.RegisterComponent<EditorSpawnPoint>("EditorSpawnPoint");
    r.RegisterComponent<EditorGroupedPoint>("EditorGroupedPoint");
    // The same three hook names occur again on PointGroupPanel. They do not clash, since each is
    // attached to its own component's registration.
    r.RegisterComponent<SpawnGroupPanel>("SpawnGroupPanel")
        .Hook("AddGroup", &SpawnGroupPanel::AddGroup)
        .Hook("AddPoint", &SpawnGroupPanel::AddPoint)
        .Hook("DeleteSelected", &SpawnGroupPanel::DeleteSelected);
    r.RegisterComponent<PointGroupPanel>("PointGroupPanel")
        .Hook("AddGroup", &PointGroupPanel::AddGroup)
        .Hook("AddPoint", &PointGroupPanel::AddPoint)
        .Hook("DeleteSelected", &PointGroupPanel::DeleteSelected);
}

}  // namespace game
