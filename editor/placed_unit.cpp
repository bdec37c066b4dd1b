/*
 * Turns saved unit records into scene objects and back, and shows or hides palette items according
 * to the limited units that exist. BuildPalette has to come before any registration, because it
 * empties the static lists that units then fill. A unit made by CreateUnit gets its mark and
 * placement at once, enters limitedUnits from its own Start and leaves it in OnDestroy. Both steps
 * lead to UpdatePalette, which works out every item afresh from that list, so no counter can
 * drift. The lists are shared by all spawners, while paletteBuilt belongs to one.
 */
#include "editor/placed_unit.h"

#include <algorithm>

#include "editor/editor_object.h"
#include "foundation/game_state_flags.h"
#include "frontend/ui_drag.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "units/unit_controller.h"

namespace game {

namespace {

// The order of the arguments matters: "Tank Heavy" starts with "Tank", but not the other way
// round. An empty prefix matches every text, so a search with an empty name yields the first type.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Adds the component only when it is missing, so repeated calls keep one per object and callers
// need no null test.
EditorObject& EnsureEditorObject(engine::GameObject& go) {
    if (EditorObject* e = go.GetComponent<EditorObject>()) return *e;
    return go.AddComponent<EditorObject>();
}

}  // namespace

// ---- PlacedUnit ----

void PlacedUnit::Awake() {
    if (!GameStateFlags::GetFlag7()) return;
    if (UnitController* c = gameObject().GetComponentInChildren<UnitController>(true)) c->SetEnabled(false);
}

void PlacedUnit::Start() {
    if (!GameStateFlags::GetFlag7()) return;
    EnsureEditorObject(gameObject()).kind = static_cast<int>(EditorObjectKind::PlacedUnit);
    PlacedUnitSpawner::RegisterUnit(*this);
}

void PlacedUnit::OnDestroy() {
    if (GameStateFlags::GetFlag7()) PlacedUnitSpawner::UnregisterUnit(*this);
}

// Keeps a copy of the record, but GetRecord does not read it back: from here on the live object
// holds the truth.
void PlacedUnit::Apply(const PlacedUnitRecord& r) {
    record = r;
    EnsureEditorObject(gameObject()).SetId(r.id);
    engine::Transform& t = transform();
    t.SetPosition(r.position.ToVector3());
    t.SetLocalScale(r.scale.ToVector3());
    t.SetRotation(engine::Quaternion::Euler(r.rotation.ToVector3()));
    gameObject().SetName(r.prefabName);
}

std::string PlacedUnit::PrefabName() const { return EditorObject::WithoutCopyMarker(gameObject().name()); }

// Reads the transform as it is now, so moves made after Apply are saved. Not const, because asking
// for the id may add a missing EditorObject.
PlacedUnitRecord PlacedUnit::GetRecord() {
    PlacedUnitRecord r;
    r.id = EnsureEditorObject(gameObject()).GetId();
    const engine::Transform& t = transform();
    r.position = SerializableVector3(t.position());
    r.scale = SerializableVector3(t.localScale());
    r.rotation = SerializableVector3(t.rotation().eulerAngles());
    r.prefabName = PrefabName();
    return r;
}

// ---- PlacedUnitSpawner ----

void PlacedUnitSpawner::BuildPalette() {
    // A second run would clear limitedUnits and forget the units already placed.
    if (paletteBuilt) return;
    paletteItems->clear();
    limitedUnits->clear();
    paletteTypes = unitPrefabs;
    // Set before the template is checked: a spawner without template or content does not try
    // again, yet its types are already in paletteTypes for FindType.
    paletteBuilt = true;
    engine::GameObject* templ = paletteTemplate.get();
    engine::Transform* content = paletteContent.get();
    if (!templ || !content) return;
    for (const UnitPaletteEntry& type : unitPrefabs) {
        // Each type is written into the shared template first and the template is then copied, so
        // these writes must stay ahead of Instantiate.
        if (UiDrag* drag = templ->GetComponent<UiDrag>()) drag->data = type.prefab;
        PaletteButton* button = templ->GetComponent<PaletteButton>();
        if (button && button->label) button->label->text = type.name;
        if (type.icon) {
            if (engine::ui::Image* image = templ->GetComponent<engine::ui::Image>()) image->sprite = type.icon;
            if (button && button->image) button->image->sprite = type.icon;
        }
        engine::GameObject& copy = engine::Instantiate(*templ, engine::Vector3{}, engine::Quaternion::identity());
        copy.transform().SetParent(content, false);
        copy.SetActive(true);
        copy.SetName(type.name);
        (*paletteItems)[type.name] = copy.GetComponent<PaletteButton>();
    }
    UpdatePalette();
}

// Static, so it searches the shared paletteTypes and not a spawner's own list. The pointer leads
// into that vector and must not be kept past the next palette build.
const UnitPaletteEntry* PlacedUnitSpawner::FindType(const std::string& name) {
    for (const UnitPaletteEntry& type : *paletteTypes)
        if (StartsWith(type.name, name)) return &type;
    return nullptr;
}

PlacedUnit* PlacedUnitSpawner::CreateUnit(const PlacedUnitRecord& record) {
    // Builds now if Start has not run yet; otherwise a later build would empty limitedUnits after
    // this unit had registered.
    BuildPalette();
    const auto it = std::find_if(unitPrefabs.begin(), unitPrefabs.end(),
                                 [&](const UnitPaletteEntry& t) { return StartsWith(t.name, record.prefabName); });
    if (it == unitPrefabs.end()) return nullptr;
    engine::GameObject* made = engine::InstantiatePrefab(it->prefab, unitParent.get());
    if (!made) return nullptr;
    PlacedUnit* unit = made->GetComponent<PlacedUnit>();
    if (!unit) unit = &made->AddComponent<PlacedUnit>();
    // Must be set before the unit's Start, where RegisterUnit reads it to decide whether the unit
    // counts.
    unit->unlimited = it->unlimited;
    // An icon the prefab brings itself wins over the palette's.
    if (!unit->icon) unit->icon = it->icon;
    EditorObject& e = EnsureEditorObject(*made);
    e.kind = static_cast<int>(EditorObjectKind::PlacedUnit);
    e.SetId(record.id);
    unit->Apply(record);
    return unit;
}

void PlacedUnitSpawner::RegisterUnit(PlacedUnit& unit) {
    if (!GameStateFlags::GetFlag7() || unit.unlimited) return;
    limitedUnits->emplace_back(&unit);
    UpdatePalette();
}

void PlacedUnitSpawner::UnregisterUnit(PlacedUnit& unit) {
    if (!GameStateFlags::GetFlag7() || unit.unlimited) return;
    // Once ClearPalette has run there is no item to bring back. A reference left in the list is
    // dropped by the next UpdatePalette when its unit is gone.
    if (!paletteItems->count(unit.PrefabName())) return;
    auto& list = *limitedUnits;
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == &unit; });
    if (at != list.end()) list.erase(at);
    UpdatePalette();
}

void PlacedUnitSpawner::UpdatePalette() {
    auto& list = *limitedUnits;
    // Units gone without unregistering (a cleared scene) no longer count.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
    // With kLimit 5, four limited units leave the other limited types on offer; a fifth hides them
    // all.
    const bool belowLimit = static_cast<int>(list.size()) < kLimit;
    for (auto& [name, button] : *paletteItems) {
        if (!button) continue;
        const UnitPaletteEntry* type = FindType(name);
        const bool unlimited = type && type->unlimited;
        button->gameObject().SetActive(unlimited || belowLimit);
    }
    // At the limit the loop above has already hidden every limited item. Below it, the types in
    // use still have to be hidden one by one, which relies on the dead references having been
    // removed first.
    if (!belowLimit) return;
    for (const auto& unit : list) {
        const auto it = paletteItems->find(unit->PrefabName());
        if (it != paletteItems->end() && it->second) it->second->gameObject().SetActive(false);
    }
}

}  // namespace game
