// PathfindingManager: the scene's active pathfinding service -- the map's grid (built from a
// terrain picture and its legend), its 32 tag names, and the Pathfinder that answers the agents.
// It delivers finished searches at the start of every frame. One per map scene; `instance` is it.
// When it gets its grid it builds the landmark tables for the agents' default setting (every
// tag, penalty scale 1), so that the first path request does not pay for them; tables that would
// take more than landmarkBudgetMB are not kept, and those searches use the octile bound.
//
//     { "type": "PathfindingManager", "terrain": "maps/demo/terrain.png",
//       "legend": "maps/demo/terrain.json", "worker": false, "landmarkBudgetMB": 64 }
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/object.h"
#include "platform/nav/pathfinder.h"

namespace engine::nav {

class PathfindingManager : public Behaviour {
public:
    static inline engine::EngineStatic<Ref<PathfindingManager>> instance;

    // Content paths below the data folder; empty terrain: the grid is set from code (SetGraph).
    std::string terrain;
    std::string legend;
    // Search on a worker thread (results still arrive on the main thread).
    bool worker = false;
    // Memory budget of the landmark tables of each search, in MiB (0 or less: no tables).
    int landmarkBudgetMB = 64;

    template <class V>
    void Fields(V& v) {
        v("terrain", terrain);
        v("legend", legend);
        v("worker", worker);
        v("landmarkBudgetMB", landmarkBudgetMB);
    }

    Pathfinder& pathfinder() { return *pathfinder_; }
    const GridGraph& graph() const { return pathfinder_->graph(); }
    // Replaces the grid and builds its landmark tables as at load.
    void SetGraph(GridGraph graph);
    // The name of a node tag (0 to 31); empty for other values.
    const std::string& GetTagName(int tag) const;

    // Run when its scene file is read: the terrain and legend paths must lie inside the data
    // folder, and the map they give must be readable with at least one walkable node; anything
    // else fails the scene (FieldError on "terrain" or "legend"). The grid is kept for Awake.
    void CheckLoaded();

    // Runs before other behaviours so agents find it at their Start.
    int ExecutionOrder() const override { return -1000; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Pathfinder> pathfinder_ = std::make_unique<Pathfinder>();
    // Sets the grid, the search mode and the landmark budget, and builds the default tables.
    void UseGraph(std::optional<GridGraph> graph);

    std::optional<GridGraph> checked_;  // the grid CheckLoaded built, until Awake takes it
    int hook_ = 0;
};

}  // namespace engine::nav
