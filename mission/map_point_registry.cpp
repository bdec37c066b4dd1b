/*
 * Answers map point queries by scanning the root's children afresh on each call, so no separate
 * list has to be kept in step when points are added, hidden or moved. Without a root ChildCount
 * gives 0 and the loops over children do not run. Most lookups and the number searches go through
 * ActivePointAt, while HasPoint, RemovePoint, MovePoint and the cursor readers also accept
 * inactive points. The cursor is a plain child index, so a change in child order can leave it on
 * another point.
 */
#include "mission/map_point_registry.h"

#include <fmt/format.h>

#include <string>

#include "mission/map_grid.h"
#include "mission/map_point.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {
namespace {

int ChildCount() { return MapPointRegistry::root ? MapPointRegistry::root->transform().childCount() : 0; }

// Needs a root and an index below ChildCount; it checks neither.
engine::GameObject& Child(int i) { return MapPointRegistry::root->transform().GetChild(i).gameObject(); }

MapPoint* PointOf(engine::GameObject& child) { return child.GetComponent<MapPoint>(); }

// An active child with a point: what the cursor may stand on.
MapPoint* ActivePointAt(int i) {
    engine::GameObject& child = Child(i);
    return child.activeSelf() ? PointOf(child) : nullptr;
}

// Guards the loops in SelectNextPoint and SelectPreviousPoint, which end only on reaching an
// active point.
bool AnyActivePoint() {
    for (int i = 0; i < ChildCount(); ++i) {
        if (ActivePointAt(i)) return true;
    }
    return false;
}

void LogNoRoot(const char* operation) {
    engine::Debug::LogError(fmt::format("MapPointRegistry.{}: no map point registry in the scene", operation));
}

}  // namespace

void MapPointRegistry::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("MapPointRegistry");
    registry->SetMapPointRegistry(*this);
}

void MapPointRegistry::SetRoot(MapPointRegistry* registry) {
    root = registry;
    // The old index counted children of the previous root.
    cursor = 0;
}

void MapPointRegistry::OnDestroy() {
    // Another registry may already have become the root; only the current one clears it.
    if (root == this) root = nullptr;
}

std::optional<engine::Vector3> MapPointRegistry::GetPosition(MapPointKey key) {
    for (int i = 0; i < ChildCount(); ++i) {
        if (MapPoint* p = ActivePointAt(i); p && p->Matches(key)) return Child(i).transform().position();
    }
    return std::nullopt;
}

bool MapPointRegistry::HasPoint(MapPointKey key) {
    if (!root) {
        engine::Debug::LogWarning("MapPointRegistry.HasPoint: no map point registry in the scene");
        return false;
    }
    for (int i = 0; i < ChildCount(); ++i) {
        // Inactive points count here, unlike in GetPosition, so a key can exist and yet have no
        // position.
        if (MapPoint* p = PointOf(Child(i)); p && p->Matches(key)) return true;
    }
    return false;
}

MapPointKey MapPointRegistry::NextFreeNumber(int type) {
    // With 1, 2 and 4 held the answer is 3. Without a root nothing is taken and the answer is 1.
    for (int n = 1;; ++n) {
        bool taken = false;
        for (int i = 0; i < ChildCount() && !taken; ++i) {
            MapPoint* p = ActivePointAt(i);
            taken = p && p->Matches({type, n});
        }
        if (!taken) return {type, n};
    }
}

bool MapPointRegistry::HasPointNear(int type, engine::Vector3 position) {
    if (!root) return false;
    // With nearRadius 100 and a map scale of 2 the reach is 200; a point at exactly that distance
    // still counts, and a difference in height adds to the distance.
    const float reach = nearRadius * MapGrid::GetMapScale();
    for (int i = 0; i < ChildCount(); ++i) {
        MapPoint* p = ActivePointAt(i);
        if (p && static_cast<int>(p->type) == type &&
            (Child(i).transform().position() - position).magnitude() <= reach) {
            return true;
        }
    }
    return false;
}

MapPointKey MapPointRegistry::FindAnyPointNear(engine::Vector3 position) {
    if (!root) return {};
    const float reach = nearRadius * MapGrid::GetMapScale();
    for (int i = 0; i < ChildCount(); ++i) {
        MapPoint* p = ActivePointAt(i);
        if (p && (Child(i).transform().position() - position).magnitude() <= reach) return p->GetKey();
    }
    return {};
}

int MapPointRegistry::CountActivePoints() {
    int count = 0;
    for (int i = 0; i < ChildCount(); ++i) count += Child(i).activeSelf() ? 1 : 0;
    return count;
}

MapPointKey MapPointRegistry::GetCursorKey() {
    if (!root || cursor < 0 || cursor >= ChildCount()) return {};
    // The child is not tested for being active, so the point under the cursor stays readable after
    // it is hidden.
    MapPoint* p = PointOf(Child(cursor));
    return p ? p->GetKey() : MapPointKey{};
}

int MapPointRegistry::GetCurrentType() {
    if (!root || cursor < 0 || cursor >= ChildCount()) return 0;
    MapPoint* p = PointOf(Child(cursor));
    return p && IsDefinedMapPointType(static_cast<int>(p->type)) ? static_cast<int>(p->type) : 0;
}

MapPointKey MapPointRegistry::SelectNextPoint() {
    if (!root || !AnyActivePoint()) return {};
    const int count = ChildCount();
    // Wraps from the last child to the first and tries the current one last, so a lone active
    // point selects itself again. With three children and the cursor at 2, index 0 comes next.
    for (;;) {
        cursor = cursor < count - 1 ? cursor + 1 : 0;
        // A cursor below -1 climbs back to 0 before a child is read.
        if (cursor < 0) continue;
        if (MapPoint* p = ActivePointAt(cursor)) return p->GetKey();
    }
}

MapPointKey MapPointRegistry::SelectPreviousPoint() {
    if (!root || !AnyActivePoint()) return {};
    const int count = ChildCount();
    for (;;) {
        cursor = cursor <= 0 ? count - 1 : cursor - 1;
        // A cursor left past the end, as after children were removed, steps down until it is a
        // valid index.
        if (cursor >= count) continue;
        if (MapPoint* p = ActivePointAt(cursor)) return p->GetKey();
    }
}

MapPointLookup MapPointRegistry::PeekNextPoint() {
    // No wrap here, and the cursor stays put: from the last active point the result is not found.
    for (int i = std::max(cursor + 1, 0); i < ChildCount(); ++i) {
        if (MapPoint* p = ActivePointAt(i)) return {p->GetKey(), true};
    }
    return {};
}

MapPointLookup MapPointRegistry::PeekPreviousPoint() {
    for (int i = std::min(cursor - 1, ChildCount() - 1); i >= 0; --i) {
        if (MapPoint* p = ActivePointAt(i)) return {p->GetKey(), true};
    }
    return {};
}

bool MapPointRegistry::SelectFirstOfType(int type) {
    int firstOfType = -1;
    for (int i = 0; i < ChildCount(); ++i) {
        MapPoint* p = ActivePointAt(i);
        if (!p || static_cast<int>(p->type) != type) continue;
        if (p->number == 1) {
            cursor = i;
            return true;
        }
        // Kept as a fallback while the search goes on for number 1: children numbered 3, 2, 1
        // select the third, and 3, 2 select the first.
        if (firstOfType < 0) firstOfType = i;
    }
    if (firstOfType < 0) return false;
    cursor = firstOfType;
    return true;
}

bool MapPointRegistry::SelectNumberInType(int number) {
    const int type = GetCursorKey().type;
    for (int i = 0; i < ChildCount(); ++i) {
        if (MapPoint* p = ActivePointAt(i); p && p->Matches({type, number})) {
            cursor = i;
            return true;
        }
    }
    return false;
}

MapPoint* MapPointRegistry::CreatePoint(MapPointKey key, engine::Vector3 position) {
    if (!root) {
        LogNoRoot("CreatePoint");
        return nullptr;
    }
    const auto typeName = MapPointTypeName(key.type);
    const std::string name =
        fmt::format("{} {}", typeName ? std::string(*typeName) : std::to_string(key.type), key.number);
    engine::GameObject& object = engine::GameObject::Create(name, &root->gameObject());
    object.transform().SetPosition(position);
    object.transform().SetRotation(engine::Quaternion::identity());
    MapPoint& point = object.AddComponent<MapPoint>();
    point.type = static_cast<MapPointType>(key.type);
    point.number = key.number;
    return &point;
}

void MapPointRegistry::RemovePoint(MapPointKey key) {
    if (!root) return LogNoRoot("RemovePoint");
    for (int i = 0; i < ChildCount(); ++i) {
        if (MapPoint* p = PointOf(Child(i)); p && p->Matches(key)) {
            engine::Destroy(Child(i));
            return;
        }
    }
}

void MapPointRegistry::MovePoint(MapPointKey key, engine::Vector3 position) {
    if (!root) return LogNoRoot("MovePoint");
    for (int i = 0; i < ChildCount(); ++i) {
        if (MapPoint* p = PointOf(Child(i)); p && p->Matches(key)) {
            Child(i).transform().SetPosition(position);
            return;
        }
    }
}

int MapPointRegistry::UniqueNumber(MapPointKey key, const MapPoint* point) {
    if (!root) return key.number;
    for (int candidate = key.number;; ++candidate) {
        bool conflict = false;
        for (int i = 0; i < ChildCount() && !conflict; ++i) {
            MapPoint* other = ActivePointAt(i);
            // The starting point can itself be among the children and would otherwise clash with
            // its own number.
            conflict = other && other != point && other->Matches({key.type, candidate});
        }
        if (!conflict) return candidate;
        // Tests the starting number, not the candidate: a clashing 9 may move on to 10 or 11,
        // while a clashing 10 stays 10.
        if (key.number >= 10) {
            // Destroying one holder would lose designer data; both points keep the number.
            engine::Debug::LogWarning(fmt::format("MapPointRegistry: two active points are numbered {} {}; both kept",
                                                  MapPointTypeName(key.type).value_or("type"), key.number));
            return key.number;
        }
    }
}

}  // namespace game
