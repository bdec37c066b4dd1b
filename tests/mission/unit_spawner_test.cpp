// Unit spawner timing and the random placement's draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "mission/random_placement.h"
#include "mission/unit_spawner.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "units/unit_controller.h"

namespace game {
namespace {

// One game second per frame (normal speed 60 at 60 frames a second).
struct SpawnerRig {
    // The log capture is declared before the engine, so it is already listening when the engine
    // starts and still there when the engine is torn down. The flags are reset before one is set,
    // since they are static and could carry values over from an earlier test.
    SpawnerRig() {
        engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
        RegisterGameTypes();
        GameStateFlags::ResetAll();
        clock = &engine::GameObject::Create("Clock").AddComponent<MissionClock>();
        clock->normalSpeed = 60;
        GameStateFlags::SetFlag0(true);
        MissionClock::UnlockAndSetNormalSpeed();
        parent = &engine::GameObject::Create("Units");
        spawner = &engine::GameObject::Create("Spawner").AddComponent<UnitSpawner>();
        spawner->prefabs = {"units/enemy_rifles"};
        spawner->parent = parent;
        spawner->active = true;
    }
    ~SpawnerRig() {
        GameStateFlags::ResetAll();
    }
    // The ticks (1-based) at which a spawn happened.
    std::vector<int> Run(int ticks) {
        // The engine steps first so that the clock has moved before the spawner looks at it. A
        // spawn is recognised only by the parent gaining a child, so a unit placed elsewhere would
        // go unnoticed, and two spawns in one tick count as one entry.
        std::vector<int> at;
        for (int i = 1; i <= ticks; ++i) {
            engine.Step();
            const int before = parent->transform().childCount();
            spawner->Tick();
            if (parent->transform().childCount() > before) at.push_back(i);
        }
        return at;
    }
    engine::LogCapture log;
    engine::Engine engine;
    MissionClock* clock = nullptr;
    engine::GameObject* parent = nullptr;
    UnitSpawner* spawner = nullptr;
};

TEST(UnitSpawner, SpawnsOnTheTickAfterItsTimerReachedZeroWithAShrinkingInterval) {
    const struct {
        float interval, decrement, minimum;
        bool atOnce;
        // With an interval of 3, ticks 1 to 3 run the timer down and tick 4 spawns; the timer
        // starts over, so the next is tick 8. With a decrement of 1 the second wait is 2, which
        // gives tick 7, and the minimum of 2 then stops further shrinking.
        std::vector<int> spawns;
        float intervalAfter;
    } cases[] = {
        {3, 0, 0, false, {4, 8}, 3},
        {3, 0, 0, true, {1, 5}, 3},
        {0, 0, 0, false, {1, 2, 3, 4, 5, 6, 7, 8}, 0},  // every tick while active
        {3, 1, 2, false, {4, 7}, 2},
        {0, 0, 2, false, {1, 4, 7}, 2},  // the lower bound first: 0 becomes the minimum
    };
    for (const auto& c : cases) {
        SpawnerRig rig;
        rig.spawner->interval = c.interval;
        rig.spawner->intervalDecrement = c.decrement;
        rig.spawner->minInterval = c.minimum;
        rig.spawner->spawnAtOnce = c.atOnce;
        // The list of spawners is static, so it is emptied before this round's spawner goes in.
        UnitSpawner::ClearAll();
        rig.spawner->Register();
        EXPECT_EQ(rig.Run(8), c.spawns) << c.interval << " " << c.decrement << " " << c.minimum << " " << c.atOnce;
        EXPECT_FLOAT_EQ(rig.spawner->interval, c.intervalAfter);
    }
}

TEST(UnitSpawner, ASpawnedUnitCarriesItsSpawnerAndPrefabAndAnIndexOutsideTheListSpawnsNothing) {
    SpawnerRig rig;
    rig.spawner->id = 4;
    rig.spawner->prefabs = {"units/enemy_rifles", "units/enemy_scouts"};
    UnitSpawner::ClearAll();
    rig.spawner->Register();
    auto* unit = dynamic_cast<UnitController*>(UnitSpawner::SpawnById(4, 1));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetSpawnerId(), 4);
    EXPECT_EQ(unit->GetSpawnIndex(), 1);
    EXPECT_GT(unit->GetId(), 0);
    // Two prefabs make 0 and 1 the valid indexes. Both 2 and -1 log an error, while the
    // unregistered id 5 returns null without that message, hence a count of two rather than three.
    EXPECT_EQ(UnitSpawner::SpawnById(4, 2), nullptr);
    EXPECT_EQ(UnitSpawner::SpawnById(4, -1), nullptr);
    EXPECT_EQ(UnitSpawner::SpawnById(5, 0), nullptr);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error, {"prefab index"}), 2);
}

TEST(RandomPlacement, DrawsSignXMagnitudeXSignZMagnitudeZInThatOrder) {
    engine::LogCapture log;
    engine::Engine engine;
    engine::GameObject& object = engine::GameObject::Create("Roadblock");
    object.transform().SetPosition({1.0f, 0.5f, 2.0f});
    auto& placement = object.AddComponent<RandomPlacement>();
    engine::GameObject& attached = engine::GameObject::Create("Sign");
    attached.transform().SetPosition({0, 0.25f, 0});
    placement.attached = {&attached.transform()};
    {
        // Sign x: 0 -> -1; magnitude x 0.3; sign z: 1 -> +1; magnitude z 0.2.
        engine::ScriptedRandom script{0.0f, 0.3f, 1.0f, 0.2f};
        placement.Place();
    }
    const engine::Vector3 p = object.transform().position();
    EXPECT_FLOAT_EQ(p.x, 0.7f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, 2.2f);
    // The attached object takes the placed x itself; adding the offset to its own x of 0 would
    // give -0.3.
    EXPECT_FLOAT_EQ(attached.transform().position().x, 0.7f);
    EXPECT_FLOAT_EQ(attached.transform().position().y, 0.25f) << "attached objects keep their height";
    EXPECT_TRUE(placement.IsPlaced());

    // The saved height of 9 is ignored and the object stays at 0.5. The false leaves it inactive.
    placement.RestoreState({0, false, {3.0f, 9.0f, 4.0f}});
    EXPECT_EQ(object.transform().position(), (engine::Vector3{3.0f, 0.5f, 4.0f}));
    EXPECT_FALSE(object.activeSelf());
}

}  // namespace
}  // namespace game
