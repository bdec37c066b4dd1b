/*
 * Rebuilds a player-made mission in the scene from its saved records. Awake collects the maps and
 * the parent objects, then Start takes the mission from GameFlow, keeps the chosen map and runs
 * Build. The build steps share idMap, which leads from a record's id to its object: placeholders
 * fill it first, and layered objects and units add or replace entries. Faulty records are logged
 * and skipped, so one bad entry does not stop the rest.
 */
#include "editor/custom_mission_builder.h"

#include <fmt/format.h>

#include <cmath>

#include "foundation/game_flow.h"
#include "mission/map_point.h"
#include "mission/map_point_registry.h"
#include "mission/mission_end_trigger.h"
#include "mission/mission_stats.h"
#include "mission/scene_registry.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/instantiate.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace game {

using engine::Debug;
using engine::GameObject;

namespace {

// Searches the active scene root by root and returns the first match, so with several matches the
// order of the roots decides. Null means that no root holds one.
template <class T>
T* FirstInScene(bool includeInactive) {
    for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// A missing object is logged and gives an empty handle. Building still goes on, since Adopt leaves
// objects at the scene root when the parent is empty.
engine::Ref<GameObject> FindRoot(const char* name) {
    GameObject* found = GameObject::Find(name);
    if (!found) Debug::LogError(fmt::format("CustomMissionBuilder: the scene has no object '{}'", name));
    return found;
}

// Puts the object under parent keeping its world position (at the scene root without a parent).
void Adopt(GameObject& object, const engine::Ref<GameObject>& parent) {
    object.transform().SetParent(parent ? &parent->transform() : nullptr, true);
}

// A float of the file that may be NaN or beyond range after an edit by hand: such a position
// is not applied.
bool Finite(const SerializableVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A rejected position leaves the object where it already is; the caller keeps the object.
void Place(GameObject& object, const SerializableVector3& position) {
    if (Finite(position)) object.transform().SetPosition(position.ToVector3());
}

}  // namespace

void CustomMissionBuilder::Awake() {
    if (MapsContainer* holder = FirstInScene<MapsContainer>(true)) mapsHolder = &holder->gameObject();
    else Debug::LogError("CustomMissionBuilder: the scene has no maps container");
    unitRoot = FindRoot(kUnitRoot);
    if (GameObject* holder = mapsHolder.get()) {
        // The order found here is the numbering that a mission's mapIndex refers to, so
        // rearranging the maps under the container changes which map a saved mission gets.
        // Inactive maps are included and count as well.
        for (MapGrid* map : holder->GetComponentsInChildren<MapGrid>(true)) maps.emplace_back(map);
        if (MapPointRegistry* points = holder->GetComponentInChildren<MapPointRegistry>(true))
            mapPointRoot = &points->gameObject();
    }
    dialogueRoot = FindRoot(kDialogueRoot);
    placedObjectRoot = FindRoot(kPlacedObjectRoot);
    layeredRoot = FindRoot(kLayeredRoot);
    endTriggerRoot = FindRoot(kEndTriggerRoot);
    zoneRoot = FindRoot(kZoneRoot);
    chanceRoot = FindRoot(kChanceRoot);
    followRoot = FindRoot(kFollowRoot);
    unitActionRoot = FindRoot(kUnitActionRoot);
    objectiveRoot = FindRoot(kObjectiveRoot);
    if (const engine::Ref<GameObject> hook = FindRoot(kStartHook)) startHook = hook->GetComponent<EventChannelListener>();
    context = FirstInScene<CustomMissionContext>(true);
    spawnGroupRoot = FindRoot(kSpawnGroupRoot);
    pointGroupRoot = FindRoot(kPointGroupRoot);
    layeredAltRoot = FindRoot(kLayeredAltRoot);
    missionManager = gameObject().GetComponentInChildren<MissionManager>(true);
}

void CustomMissionBuilder::Start() {
    const std::shared_ptr<MissionStats> current = std::dynamic_pointer_cast<MissionStats>(GameFlow::GetMissionStats());
    // Missing stats, stats of another type and missions not made by a player all end here, with
    // every map and text of the scene untouched.
    if (!current || !current->isUserMission) return;
    const EditorMissionData& mission = current->userMission;
    // The scene's settings asset is shared: the mission's texts go into a copy of it.
    if (MissionManager* manager = missionManager.get()) {
        if (manager->missionStats) {
            manager->missionStats = std::make_shared<MissionStats>(*manager->missionStats);
            manager->missionStats->description = SingleText(mission.missionText);
            manager->missionStats->name = SingleText(mission.missionTitle);
        }
    } else {
        Debug::LogError("CustomMissionBuilder: no mission manager on the builder's object or below it");
    }
    // The map is settled before Build, so with a valid index the other maps are gone before
    // anything is placed.
    SelectMap(mission.mapIndex);
    Build(mission);
}

void CustomMissionBuilder::SelectMap(int index) {
    // With three maps the valid indexes are 0 to 2; -1 or 3 leaves all three in place and
    // activates none.
    if (index < 0 || index >= static_cast<int>(maps.size())) {
        Debug::LogWarning(fmt::format("CustomMissionBuilder: map index {} names none of the {} maps; every map stays",
                                      index, maps.size()));
        return;
    }
    for (int i = 0; i < static_cast<int>(maps.size()); ++i) {
        if (i == index) continue;
        // Removal is immediate, so the searches that follow cannot come across a discarded map.
        if (MapGrid* map = maps[static_cast<std::size_t>(i)].get()) engine::DestroyImmediate(map->gameObject());
    }
    MapGrid* kept = maps[static_cast<std::size_t>(index)].get();
    if (!kept) return;
    // Called directly because a map that was inactive in the scene may not have run it yet.
    kept->Awake();
    kept->gameObject().SetActive(true);
    // The registry starts the scene's map: the kept one.
    if (SceneRegistry* registry = FirstInScene<SceneRegistry>(true)) registry->mapGrid = kept;
}

// The order of the steps matters. BuildPlaceholders must come before BuildMapNotes, which looks
// its ids up, and layered objects and units are entered in idMap before the two link steps at the
// end. A lookup moved ahead of the step that registers its id would only log a warning and skip
// the record.
void CustomMissionBuilder::Build(const EditorMissionData& m) {
    BuildPlaceholders(m);
    BuildMapMarkers(m);
    BuildMapPoints(m);
    BuildDialogues(m);
    BuildDialogueGroups(m);
    BuildDialogueOptions(m);
    BuildPlacedObjects(m);
    BuildLayeredObjects(m);
    BuildPlacedUnits(m);
    BuildMapNotes(m);
    // The start signal is the start hook's response list, which always exists.
    if (!startHook) Debug::LogError("CustomMissionBuilder: no start hook; no event starts with the mission");
    BuildEvents(m);
    BuildSpawnGroups(m);
    BuildSpawnPoints(m);
    BuildPointGroups(m);
    BuildGroupedPoints(m);
    LinkEvents(m);
    LinkDialogueOptions(m);
}

// Finds the object for an id, or logs a warning and returns null, so callers only need to skip the
// record. An id whose object has since been destroyed counts as missing too. The second argument
// serves only to name the asking step in the log.
GameObject* CustomMissionBuilder::Lookup(int id, const char* what) {
    const auto it = idMap.find(id);
    if (it != idMap.end() && it->second) return it->second.get();
    Debug::LogWarning(fmt::format("CustomMissionBuilder: {}: id {} names no object; skipped", what, id));
    return nullptr;
}

// Unknown ids are dropped, so the result can be shorter than the input and positions need not
// match: ids 4, 9, 7 with 9 unknown give the objects of 4 and 7, in that order.
std::vector<engine::Ref<GameObject>> CustomMissionBuilder::Objects(const std::vector<int>& ids, const char* what) {
    std::vector<engine::Ref<GameObject>> out;
    out.reserve(ids.size());
    for (const int id : ids)
        if (GameObject* o = Lookup(id, what)) out.emplace_back(o);
    return out;
}

// Wraps a plain string as a text object with a single entry. The language entry comes from the
// context; without a context it keeps its default.
std::shared_ptr<TextObject> CustomMissionBuilder::SingleText(const std::string& text) const {
    auto t = std::make_shared<TextObject>();
    t->texts = {text};
    if (const CustomMissionContext* c = context.get()) t->languageEntry = c->languageEntry;
    return t;
}

// Switches on an object such as a placeholder, which is created inactive. An unknown id is ignored
// without the warning that Lookup would log.
void CustomMissionBuilder::ActivateId(int id) {
    const auto it = idMap.find(id);
    if (it != idMap.end() && it->second) it->second->SetActive(true);
}

// Does nothing when the context or its channel is absent, so listeners can call it
// unconditionally; the other raise methods follow the same rule.
void CustomMissionBuilder::RaiseEndChannelA() {
    if (context && context->endChannelA) context->endChannelA->Raise();
}
void CustomMissionBuilder::RaiseEndChannelB() {
    if (context && context->endChannelB) context->endChannelB->Raise();
}
void CustomMissionBuilder::RaiseEndChannelC() {
    if (context && context->endChannelC) context->endChannelC->Raise();
}
void CustomMissionBuilder::RaiseZoneText(const std::string& text) {
    if (context && context->zoneTextChannel) context->zoneTextChannel->RaiseWith(text);
}

GameObject* CustomMissionBuilder::MakePrefab(const std::string& prefab, const char* what) {
    // The first object made from a prefab file stands for it: later ones copy it, so a mission
    // of many units reads each prefab file once.
    const auto first = firstMade_.find(prefab);
    // If the first object has been destroyed, the prefab is read again and the new object takes
    // over the entry.
    if (first != firstMade_.end() && first->second.object) {
        // The source is the live first object, which its caller has already placed and scaled, so
        // callers must set on each copy whatever differs between records.
        GameObject& copy = engine::Instantiate(*first->second.object);
        // The name was noted when the prefab was loaded, so renaming the first object later does
        // not carry over to its copies.
        copy.SetName(first->second.name);
        return &copy;
    }
    std::string error;
    GameObject* made = engine::SceneLoader::InstantiatePrefab(prefab, nullptr, error);
    if (!made) {
        Debug::LogWarning(fmt::format("CustomMissionBuilder: {}: prefab '{}' could not be made: {}", what, prefab, error));
        return nullptr;
    }
    firstMade_[prefab] = {made, made->name()};
    return made;
}

void CustomMissionBuilder::BuildPlaceholders(const EditorMissionData& m) {
    for (const int id : m.linkableIds) {
        // The first placeholder keeps the id. Overwriting the entry would leave that object in the
        // scene with no id leading to it.
        if (idMap.count(id)) {
            Debug::LogWarning(fmt::format("CustomMissionBuilder: id {} is listed twice; its second placeholder is skipped", id));
            continue;
        }
        GameObject& placeholder = GameObject::Create();
        idMap[id] = &placeholder;
        // Inactive until something such as ActivateId switches it on.
        placeholder.SetActive(false);
    }
}

void CustomMissionBuilder::BuildMapMarkers(const EditorMissionData& m) {
    for (const MapMarkerRecord& r : m.mapMarkers) {
        // The coordinates go straight to SpawnMarker and not through Place, so they are checked
        // here, and a bad position drops the whole marker.
        if (!Finite(r.position)) {
            Debug::LogWarning(fmt::format("CustomMissionBuilder: map marker '{}' has no valid position; skipped", r.name));
            continue;
        }
        MapGrid::SpawnMarker(r.id, r.name, r.markerKind, r.markerSubkind, r.position.x, r.position.y, r.position.z);
    }
}

void CustomMissionBuilder::BuildMapPoints(const EditorMissionData& m) {
    for (const MapPointRecord& r : m.mapPoints) {
        const std::optional<std::string_view> name = MapPointTypeName(r.pointType);
        // Only numbers that have a type name get past this check, which is what makes the cast to
        // MapPointType below valid.
        if (!name) {
            Debug::LogWarning(fmt::format("CustomMissionBuilder: map point type {} does not exist; skipped", r.pointType));
            continue;
        }
        GameObject& point = GameObject::Create(std::string(*name));
        point.AddComponent<MapPoint>().type = static_cast<MapPointType>(r.pointType);
        Adopt(point, mapPointRoot);
        Place(point, r.position);
    }
}

// Makes one object per record from the palette and sets its colour, position, scale and rotation.
// Unlike layered objects and units, the results are not entered in idMap.
void CustomMissionBuilder::BuildPlacedObjects(const EditorMissionData& m) {
    const MissionLoaderPrefabs* palettes = context && context->loaderPrefabs ? context->loaderPrefabs.get() : nullptr;
    for (const PlacedObjectRecord& r : m.placedObjects) {
        const std::optional<std::string_view> type = PlacedObjectTypeName(r.objectType);
        // Null covers three cases alike: no palettes, an unknown type number, or a type without a
        // palette entry.
        const PaletteEntry* entry = palettes && type ? MissionLoaderPrefabs::Find(palettes->placedObjectPrefabs, *type) : nullptr;
        if (!entry) {
            Debug::LogWarning(fmt::format("CustomMissionBuilder: placed object {}: no prefab of type {}; skipped", r.id, r.objectType));
            continue;
        }
        GameObject* made = MakePrefab(entry->prefab, "placed object");
        // MakePrefab has already logged the reason.
        if (!made) continue;
        if (auto* sprite = made->GetComponent<engine::SpriteRenderer>()) sprite->color = kPlacedObjectColour;
        Place(*made, r.position);
        // Set before Adopt: under a scaled parent the same local scale would give a different
        // size.
        if (Finite(r.scale)) made->transform().SetLocalScale(r.scale.ToVector3());
        if (Finite(r.rotation)) made->transform().SetRotation(engine::Quaternion::Euler(r.rotation.ToVector3()));
        Adopt(*made, placedObjectRoot);
    }
}

void CustomMissionBuilder::BuildLayeredObjects(const EditorMissionData& m) {
    const MissionLoaderPrefabs* palettes = context && context->loaderPrefabs ? context->loaderPrefabs.get() : nullptr;
    for (const LayeredObjectRecord& r : m.layeredObjects) {
        const std::optional<std::string_view> type = LayeredObjectTypeName(r.objectType);
        const PaletteEntry* entry = palettes && type ? MissionLoaderPrefabs::Find(palettes->layeredObjectPrefabs, *type) : nullptr;
        if (!entry) {
            Debug::LogWarning(fmt::format("CustomMissionBuilder: layered object {}: no prefab of type {}; skipped", r.id, r.objectType));
            continue;
        }
        GameObject* made = MakePrefab(entry->prefab, "layered object");
        if (!made) continue;
        Place(*made, r.position);
        if (Finite(r.scale)) made->transform().SetLocalScale(r.scale.ToVector3());
        // Type 1 alone goes under layeredAltRoot; all other types share layeredRoot.
        Adopt(*made, r.objectType == 1 ? layeredAltRoot : layeredRoot);
        // Replaces a placeholder listed under the same id: if id 12 was linkable, Lookup(12)
        // returned the placeholder before this line and returns the made object after it.
        idMap[r.id] = made;
    }
}

void CustomMissionBuilder::BuildPlacedUnits(const EditorMissionData& m) {
    const MissionLoaderPrefabs* palettes = context && context->loaderPrefabs ? context->loaderPrefabs.get() : nullptr;
    for (const PlacedUnitRecord& r : m.placedUnits) {
        const PaletteEntry* entry = palettes ? MissionLoaderPrefabs::Find(palettes->unitPrefabs, r.prefabName) : nullptr;
        // An empty name is refused even if the palette holds an entry that matches it.
        if (!entry || r.prefabName.empty()) {
            Debug::LogWarning(fmt::format("CustomMissionBuilder: unit {}: no unit prefab named '{}'; skipped", r.id, r.prefabName));
            continue;
        }
        GameObject* made = MakePrefab(entry->prefab, "unit");
        if (!made) continue;
        Place(*made, r.position);
        if (Finite(r.scale)) made->transform().SetLocalScale(r.scale.ToVector3());
        if (Finite(r.rotation)) made->transform().SetRotation(engine::Quaternion::Euler(r.rotation.ToVector3()));
        Adopt(*made, unitRoot);
        // From here on the unit can be reached by its id, in place of any placeholder with that
        // id.
        idMap[r.id] = made;
    }
}

// Turns objects that already exist into end triggers and creates none itself. A note's id must
// therefore be in idMap by now, normally through the linkable ids; otherwise Lookup warns and the
// note is skipped.
void CustomMissionBuilder::BuildMapNotes(const EditorMissionData& m) {
    // The triggers hold a handle to the builder, so an event raised after the builder is gone does
    // nothing.
    const engine::Ref<CustomMissionBuilder> self(this);
    for (const MapNoteRecord& r : m.mapNotes) {
        GameObject* object = Lookup(r.id, "map note");
        if (!object) continue;
        object->SetName(r.name);
        auto& trigger = object->AddComponent<MissionEndTrigger>();
        trigger.id = r.id;
        trigger.color = engine::Color::black();
        trigger.pingSelf = r.flagA;
        trigger.pingObjects = r.flagB;
        trigger.silentReset = r.flagC;
        trigger.mode = static_cast<ObjectiveMode>(r.noteType);
        trigger.text = SingleText(r.text);
        // Countdown reset, fired and custom lead to end channels A, B and C in that order. The
        // channel is looked up when the event is raised, not when the listener is added.
        trigger.onCountdownReset.AddListener([self] { if (self) self->RaiseEndChannelA(); });
        trigger.onFired.AddListener([self] { if (self) self->RaiseEndChannelB(); });
        trigger.onCustom.AddListener([self] { if (self) self->RaiseEndChannelC(); });
        Place(*object, r.position);
        Adopt(*object, endTriggerRoot);
    }
}

}  // namespace game
