// Placed units of the mission editor (kind 3): the unit palette and the units dragged from it.
//
// PlacedUnitSpawner owns the palette: one item per unit type of its list, made from a template
// (an image, a UiDrag that carries the unit's prefab, a PaletteButton with the label), in list
// order. Units without the unlimited mark are limited: at most kLimit in a mission, each limited
// type once. The palette keeps to that by itself: a limited unit hides its type's item while it
// exists, and at kLimit limited units every limited item hides; unlimited units never change
// it. A placed unit (PlacedUnit, added to every unit the editor places) registers at its start
// and unregisters when it is destroyed, so deleting a unit brings its item back.
//
// Loading a mission recreates each saved unit with CreateUnit (the first type whose name begins
// with the saved name); saving takes PlacedUnit::GetRecord. Outside the editor (game-state flag
// 7 clear) a PlacedUnit does nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mission/editor_mission_data.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/io/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// The image and label of a unit palette item.
class PaletteButton : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> label;

    template <class V>
    void Fields(V& v) {
        v("image", image);
        v("label", label);
    }
};

class PlacedUnit : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> icon;
    bool unlimited = false;
    PlacedUnitRecord record;

    template <class V>
    void Fields(V& v) {
        v("icon", icon);
        v("unlimited", unlimited);
    }

    // The object's EditorObject takes the id; world position, local scale, Euler rotation and
    // the object's name from the record.
    void Apply(const PlacedUnitRecord& r);
    // The id, the current placement and the object's name without the copy marker.
    PlacedUnitRecord GetRecord();
    // The saved type name of the unit: its object's name without the copy marker.
    std::string PrefabName() const;

protected:
    // In the editor: the unit's own controller is switched off, so a placed unit never moves or
    // fights while the mission is made.
    void Awake() override;
    // In the editor: marks the object kind 3 (adding its EditorObject when missing) and registers.
    void Start() override;
    void OnDestroy() override;
};

// One unit type of the palette: the name the editor saves and searches by (a prefix test, in
// list order), its prefab, its icon and whether it counts against the limits.
struct UnitPaletteEntry {
    std::string name;
    std::string prefab;
    std::shared_ptr<engine::Sprite> icon;
    bool unlimited = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("prefab", prefab);
        v("icon", icon);
        v("unlimited", unlimited);
    }
};

class PlacedUnitSpawner : public engine::Behaviour {
public:
    static constexpr int kLimit = 5;

    std::vector<UnitPaletteEntry> unitPrefabs;
    engine::Ref<engine::GameObject> paletteTemplate;
    engine::Ref<engine::Transform> paletteContent;
    engine::Ref<engine::Transform> unitParent;
    bool paletteBuilt = false;

    // Type name -> its palette item, and the limited units placed now.
    static inline engine::EngineStatic<std::map<std::string, engine::Ref<PaletteButton>>> paletteItems;
    static inline engine::EngineStatic<std::vector<engine::Ref<PlacedUnit>>> limitedUnits;
    // The type list of the palette last built (what a unit's name is looked up in).
    static inline engine::EngineStatic<std::vector<UnitPaletteEntry>> paletteTypes;

    template <class V>
    void Fields(V& v) {
        v("unitPrefabs", unitPrefabs);
        v("paletteTemplate", paletteTemplate);
        v("paletteContent", paletteContent);
        v("unitParent", unitParent);
    }

    // Once per spawner: one item per type, in order (its UiDrag carries the prefab, its label the
    // type's name, its image the icon).
    void BuildPalette();
    // The first type whose name begins with the record's prefabName is made (under unitParent,
    // else at the scene root), given the record's id and placement. Nothing when none matches.
    PlacedUnit* CreateUnit(const PlacedUnitRecord& record);

    // Editor only; an unlimited unit is ignored. Each updates the palette.
    static void RegisterUnit(PlacedUnit& unit);
    static void UnregisterUnit(PlacedUnit& unit);
    // Items of unlimited types always show; limited ones show below kLimit limited units, except
    // the types that are placed.
    static void UpdatePalette();
    static void ClearPalette() { paletteItems->clear(); }
    // The palette type of a unit name (prefix test); none when no type matches.
    static const UnitPaletteEntry* FindType(const std::string& name);

protected:
    void Start() override { BuildPalette(); }
    void OnDestroy() override { ClearPalette(); }
};

}  // namespace game
