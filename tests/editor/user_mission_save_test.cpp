// A saved game of a user mission: the built goal zones carry their editor ids, so the world
// snapshot gives each zone back its own state.
#include <gtest/gtest.h>

#include "editor/custom_mission_builder.h"
#include "foundation/game_flow.h"
#include "mission/mission_stats.h"
#include "mission/scene_registry.h"
#include "mission/world_snapshot.h"
#include "platform/core/game_object.h"
#include "tests/foundation/text_fixture.h"

namespace game {
namespace {

using engine::GameObject;

class UserMissionSave : public testing::TextFixture {};

TEST_F(UserMissionSave, TwoZonesOfDifferentStatesComeBackEachToItsOwn) {
    // The scene is put together by hand under one root, with the child names taken from the
    // builder's constants, so a renamed constant needs no change here.
    GameObject& mission = GameObject::Create("Mission");
    mission.AddComponent<SceneRegistry>();
    GameObject::Create("Maps", &mission).AddComponent<MapsContainer>();
    for (const char* name : {CustomMissionBuilder::kZoneRoot, CustomMissionBuilder::kEndTriggerRoot})
        GameObject::Create(name, &mission);
    GameObject::Create(CustomMissionBuilder::kStartHook, &mission).AddComponent<EventChannelListener>();
    auto stats = std::make_shared<MissionStats>();
    // The manager and GameFlow share this one stats object, so the events filled in below reach
    // both.
    GameObject::Create("MissionManager", &mission).AddComponent<MissionManager>().missionStats = stats;
    CustomMissionBuilder& builder = mission.AddComponent<CustomMissionBuilder>();

    stats->isUserMission = true;
    EditorMissionData& m = stats->userMission;
    m.linkableIds = {7, 9};
    m.events.resize(2);
    m.events[0].id = 7;
    m.events[0].conditionType = 3;  // completes once the start signal enables it
    m.events[0].activeAtStart = true;
    m.events[1].id = 9;
    m.events[1].conditionType = 0;
    // With this value the second zone is still incomplete after the two steps, which gives the
    // test two zones in different states.
    m.events[1].valueA = 3600.0f;
    GameFlow::SetMissionStats(stats);
    engine().Step();
    // The signal goes out between two steps: the first lets the builder set itself up, the second
    // lets the zone react.
    builder.startHook->response.Invoke();
    engine().Step();
    GoalZone* done = builder.zonesById.at(7).get();
    GoalZone* waiting = builder.zonesById.at(9).get();
    ASSERT_TRUE(done && waiting);
    ASSERT_TRUE(done->completed);
    ASSERT_FALSE(waiting->completed);

    const std::optional<WorldSnapshot> saved = SceneRegistry::CaptureWorld();
    ASSERT_TRUE(saved);
    // Both zones are turned to the opposite of their saved state, so a restore that does nothing,
    // or that swaps ids 7 and 9, fails.
    done->completed = false;
    waiting->completed = true;
    waiting->gameObject().SetActive(true);
    SceneRegistry::RestoreWorld(*saved, RestoreMode::Full);
    EXPECT_TRUE(done->completed);
    EXPECT_TRUE(done->gameObject().activeSelf());
    EXPECT_FALSE(waiting->completed);
    // The active flag is restored along with completion: this zone was switched on by hand above
    // and must end switched off.
    EXPECT_FALSE(waiting->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
