// MapPointRegistry: the named map points that move orders and reports refer to. The points are
// the children of one registry object (`root`, set by the scene registry's start-up) that carry
// a MapPoint; every query walks them in hierarchy order, and "active" means the child's own
// active flag. A static cursor (a child index) marks the current point for the order
// composer's pickers. Static API:
//
//     if (auto destination = MapPointRegistry::GetPosition({MapPointType::Bridge, 1})) ...
//     MapPointKey next = MapPointRegistry::SelectNextPoint();
//
// Without a root the lookups give their empty results, HasPoint warns, and the changing
// operations log an error. `root` reads as none once its scene has unloaded.
#pragma once

#include <optional>

#include "mission/map_point_key.h"
#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace game {

class MapPoint;

class MapPointRegistry : public engine::Behaviour, public SceneRegistrant {
public:
    static inline engine::EngineStatic<engine::Ref<MapPointRegistry>> root;
    static inline engine::EngineStatic<int> cursor = 0;
    // Radius of the near-a-point queries in map units.
    static inline engine::EngineStatic<float> nearRadius = 100.0f;

    // SceneRegistry::SetMapPointRegistry (this).
    void RegisterWith(SceneRegistry* registry) override;
    // root = registry, cursor = 0.
    static void SetRoot(MapPointRegistry* registry);

    // Position of the first active point with the key; none when no active point has it, so a
    // caller never sends a unit to the world origin.
    static std::optional<engine::Vector3> GetPosition(MapPointKey key);
    // Whether any point, active or not, has the key.
    static bool HasPoint(MapPointKey key);
    // (type, n) with the smallest n >= 1 that no active point of the type holds.
    static MapPointKey NextFreeNumber(int type);
    // An active point of the type within nearRadius x map scale of the position.
    static bool HasPointNear(int type, engine::Vector3 position);
    // The key of the first active point of any type that near; (0, 0) when none.
    static MapPointKey FindAnyPointNear(engine::Vector3 position);
    // Active children, with or without a MapPoint.
    static int CountActivePoints();

    // Cursor operations. They consider active children that carry a MapPoint and step over
    // any other child.
    static MapPointKey GetCursorKey();
    static int GetCurrentType();
    static MapPointKey SelectNextPoint();
    static MapPointKey SelectPreviousPoint();
    static MapPointLookup PeekNextPoint();
    static MapPointLookup PeekPreviousPoint();
    static bool SelectFirstOfType(int type);
    static bool SelectNumberInType(int number);

    // A new point object under the root at the position, named "<Type> <number>"; none (with an
    // error) without a root.
    static MapPoint* CreatePoint(MapPointKey key, engine::Vector3 position);
    // Destroys the first child (active or not) with the key.
    static void RemovePoint(MapPointKey key);
    // Moves the first child (active or not) with the key.
    static void MovePoint(MapPointKey key, engine::Vector3 position);
    // The number a starting point takes: its own when no other active point of its type holds
    // it, otherwise (for numbers below 10) the next free one above. A colliding number of 10 or
    // more is kept and logged as a warning; both points stay.
    static int UniqueNumber(MapPointKey key, const MapPoint* point);

protected:
    void OnDestroy() override;
};

}  // namespace game
