// The spawn groups and point groups (routes) of a user mission, each with its points in record
// order.
#include <fmt/format.h>

#include <cmath>

#include "editor/custom_mission_builder.h"
#include "platform/core/debug.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace game {

using engine::Debug;
using engine::GameObject;

namespace {

// Builds two kinds of point collection in the same way: a first pass puts the group component on
// its reserved object and registers it by id, and a second hangs each point below its group and
// appends it to the group's list. The group pass therefore has to run before its point pass, which
// finds groups only through spawnGroupsById or pointGroupsById.
void Adopt(GameObject& object, const engine::Ref<GameObject>& parent) {
    object.transform().SetParent(parent ? &parent->transform() : nullptr, true);
}

void Place(GameObject& object, const SerializableVector3& p) {
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) object.transform().SetPosition(p.ToVector3());
}

}  // namespace

void CustomMissionBuilder::BuildSpawnGroups(const EditorMissionData& m) {
    for (const SpawnGroupRecord& r : m.spawnGroups) {
        GameObject* object = Lookup(r.id, "spawn group");
        if (!object) continue;
        object->SetName(r.name);
        Adopt(*object, spawnGroupRoot);
        auto& group = object->AddComponent<RandomSpawnPoints>();
        // The list starts empty, so it will hold just the points that BuildSpawnPoints adds.
        group.points.clear();
        spawnGroupsById[r.id] = &group;
    }
}

void CustomMissionBuilder::BuildSpawnPoints(const EditorMissionData& m) {
    for (const SpawnPointRecord& r : m.spawnPoints) {
        const auto group = spawnGroupsById.find(r.groupId);
        // Tested before the point's own object is fetched, so a point without a group leaves its
        // placeholder unnamed, unmoved and inactive.
        if (group == spawnGroupsById.end() || !group->second) {
            Debug::LogWarning(fmt::format("CustomMissionBuilder: spawn point {}: group {} does not exist; skipped", r.id, r.groupId));
            continue;
        }
        GameObject* object = Lookup(r.id, "spawn point");
        if (!object) continue;
        object->SetName(kSpawnPointName);
        Place(*object, r.position);
        object->transform().SetParent(&group->second->transform(), true);
        group->second->points.emplace_back(&object->AddComponent<SpawnPoint>());
    }
}

void CustomMissionBuilder::BuildPointGroups(const EditorMissionData& m) {
    for (const PointGroupRecord& r : m.pointGroups) {
        GameObject* object = Lookup(r.id, "point group");
        if (!object) continue;
        object->SetName(r.name);
        Adopt(*object, pointGroupRoot);
        auto& route = object->AddComponent<PatrolRoute>();
        route.id = r.id;
        route.randomStart = r.flagA;
        // The record's plain number is cast without a range check, so it has to match a SpeedMode
        // value.
        route.speedMode = static_cast<SpeedMode>(r.number);
        route.loop = r.flagB;
        pointGroupsById[r.id] = &route;
    }
}

// The list order follows the records, and groups may be interleaved: if points 1, 2 and 3 name
// groups A, B and A, route A gets 1 then 3 and route B gets 2. Reordering the records therefore
// changes the route's waypoint order.
void CustomMissionBuilder::BuildGroupedPoints(const EditorMissionData& m) {
    for (const GroupedPointRecord& r : m.groupedPoints) {
        const auto group = pointGroupsById.find(r.groupId);
        if (group == pointGroupsById.end() || !group->second) {
            Debug::LogWarning(fmt::format("CustomMissionBuilder: route point {}: group {} does not exist; skipped", r.id, r.groupId));
            continue;
        }
        GameObject* object = Lookup(r.id, "route point");
        if (!object) continue;
        object->SetName(kGroupedPointName);
        Place(*object, r.position);
        object->transform().SetParent(&group->second->transform(), true);
        // A unit on the route reaches a point by entering its trigger.
        auto& area = object->AddComponent<engine::SphereCollider>();
        area.radius = kRoutePointRadius;
        // Made a trigger so that the sphere marks an area to enter instead of acting as a solid
        // obstacle on the route.
        area.isTrigger = true;
        PatrolWaypoint& point = object->AddComponent<PatrolWaypoint>();
        group->second->waypoints.emplace_back(&point);
    }
}

}  // namespace game
