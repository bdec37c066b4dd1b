// Units with a broken set-up in a mission scene: a unit without a stats view takes no part, and a
// unit whose view lacks an asset is skipped (said once) while the other units go on.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "mission/scene_registry.h"
#include "tests/units/unit_rig.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using testing::UnitRig;

TEST(UnitSetupFaults, AUnitWithoutStatsIsLeftOutAndOneWithABrokenViewDoesNotStopTheOthers) {
    UnitRig rig;
    engine::GameObject& root = engine::GameObject::Create("Registry");
    root.AddComponent<SceneRegistry>();
    auto unit = [&](const char* name, std::shared_ptr<QX_UniversalStatsSO> view) -> UnitController& {
        auto& u = engine::GameObject::Create(name, &root).AddComponent<UnitController>();
        u.stats = std::move(view);
        return u;
    };
    auto goodView = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
    goodView->unitStats->strength = 6;
    UnitController& good = unit("Good", goodView);
    unit("No stats", nullptr);
    auto brokenView = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
    brokenView->unitStats = nullptr;
    // Registered last, so the registry's backward walk reaches it first.
    unit("Broken", brokenView);
    rig.log.Clear();
    rig.engine.Step(30);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error, {"No stats", "no stats view"}), 1);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error, {"Broken", "unitStats"}), 1) << "said once, not every frame";
    EXPECT_EQ(SceneRegistry::Units().size(), 2u) << "the unit without stats is not registered";
    EXPECT_EQ(good.GetMembers(), 6) << "spawned after the broken unit failed";
}

TEST(UnitSetupFaults, ATerrainPenaltyWeightOfZeroLeavesTheSpeedFinite) {
    UnitRig rig;
    auto view = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
    view->movementStats->terrainSlowdown = true;
    view->movementStats->terrainPenaltyWeight = 0.0f;
    // Rough ground everywhere: a penalty above 1 is what slows a unit down.
    engine::nav::GridGraph rough(64, 64, 0.0625f);
    for (int z = 0; z < rough.depth(); ++z) {
        for (int x = 0; x < rough.width(); ++x) rough.SetPenalty({x, z}, 3);
    }
    rig.pathfinding->SetGraph(std::move(rough));
    auto parts = rig.MakeUnit("Walker", {1, 0, 1}, view);
    parts.unit->MoveTo(UnitRig::NoPoint(), GridSquare(110, 105), 666, 666);
    rig.engine.Step(60);
    EXPECT_TRUE(std::isfinite(parts.agent->maxSpeed));
    EXPECT_TRUE(std::isfinite(parts.unit->transform().position().x));
}

}  // namespace
}  // namespace game
