// The custom mission builder on a small user-mission scene made in code: map selection, the
// passes with their id links, stale ids skipped with a line each, the start signal, chance
// events, end triggers, and the spawn and point groups.
#include <gtest/gtest.h>

#include "editor/custom_mission_builder.h"
#include "comms/radio_operator.h"
#include "foundation/random_chance_trigger.h"
#include "units/ai_set_controller.h"
#include "units/unit_leash.h"
#include "mission/map_point.h"
#include "mission/map_point_registry.h"
#include "mission/mission_end_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "tests/foundation/text_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;

// The map test calls SelectMap; the other tests fill an EditorMissionData by hand, pass it to
// Build and find the results by record id through idMap. The fixture's constructor lays out the
// scene first and adds the builder last. Records that can't be used are proved skipped by counting
// the warnings in log. The built events checked here stay inactive until something wakes them, so
// the tests look at the built state first and then invoke the start hook or activate an object.
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

// Height is fixed at zero, so the arguments only move a record over the ground; At(2, 3) ends up
// as the z of 3 that the zone check reads back.
SerializableVector3 At(float x, float z) { return {x, 0.0f, z}; }

class Builder : public testing::TextFixture {
protected:
    Builder() {
        // Set before any scene object is made, so the source tree's data directory is in place by
        // the time components are added.
        engine().SetDataPath(kData);
        GameObject& maps = GameObject::Create("Maps");
        maps.AddComponent<MapsContainer>();
        for (int i = 0; i < 3; ++i) {
            GameObject& map = GameObject::Create("Map " + std::to_string(i), &maps);
            // Each map is switched off before its MapGrid is added, so the map test can tell that
            // SelectMap itself turned the chosen one on.
            map.SetActive(false);
            map.AddComponent<MapGrid>();
        }
        GameObject::Create("Points", &maps).AddComponent<MapPointRegistry>();
        // The roots are named with the builder's own constants, and the parent checks compare
        // against the same ones, so renaming a root doesn't break the tests.
        for (const char* name : {CustomMissionBuilder::kUnitRoot, CustomMissionBuilder::kDialogueRoot,
                                 CustomMissionBuilder::kPlacedObjectRoot, CustomMissionBuilder::kLayeredRoot,
                                 CustomMissionBuilder::kEndTriggerRoot, CustomMissionBuilder::kZoneRoot,
                                 CustomMissionBuilder::kChanceRoot, CustomMissionBuilder::kFollowRoot,
                                 CustomMissionBuilder::kUnitActionRoot, CustomMissionBuilder::kObjectiveRoot,
                                 CustomMissionBuilder::kSpawnGroupRoot, CustomMissionBuilder::kPointGroupRoot,
                                 CustomMissionBuilder::kLayeredAltRoot})
            GameObject::Create(name);
        GameObject::Create(CustomMissionBuilder::kStartHook).AddComponent<EventChannelListener>();
        auto& context = GameObject::Create("Context").AddComponent<CustomMissionContext>();
        context.loaderPrefabs = std::make_shared<MissionLoaderPrefabs>();
        // Only the chance prefab is filled in, since the chance test expects an instance that
        // carries a RandomChanceTrigger; the other loader prefabs keep their defaults.
        context.loaderPrefabs->chancePrefab = "editor/chance";
        context.languageEntry = language;
        // Added after the maps, roots, hook and context. The tests read builder->maps and
        // builder->startHook without assigning them, so the builder has to find these in the scene
        // itself.
        builder = &GameObject::Create("Builder").AddComponent<CustomMissionBuilder>();
    }

    // Uses find rather than the index operator, so asking for an unknown id gives null and adds no
    // entry to idMap.
    GameObject* Object(int id) {
        const auto it = builder->idMap.find(id);
        return it == builder->idMap.end() ? nullptr : it->second.get();
    }
    // A null object and one without a parent both give an empty string, so a wrong parent shows up
    // as a readable name mismatch.
    static std::string ParentName(GameObject* o) {
        engine::Transform* p = o ? o->transform().parent() : nullptr;
        return p ? p->gameObject().name() : std::string();
    }

    CustomMissionBuilder* builder = nullptr;
};

TEST_F(Builder, SelectMapKeepsTheChosenMapAndAnIndexOutsideKeepsThemAll) {
    ASSERT_EQ(builder->maps.size(), 3u);
    // With three maps the valid indexes are 0 to 2, so 3 is the first one outside: one warning,
    // and no map is removed.
    builder->SelectMap(3);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"map index 3"}), 1);
    for (const auto& map : builder->maps) EXPECT_TRUE(map);
    // The refs to maps 0 and 2 must read as false right after this call, with no engine step in
    // between.
    builder->SelectMap(1);
    EXPECT_FALSE(builder->maps[0]);
    EXPECT_TRUE(builder->maps[1]);
    EXPECT_FALSE(builder->maps[2]);
    EXPECT_TRUE(builder->maps[1]->gameObject().activeSelf());
    EXPECT_EQ(MapGrid::instance.get(), builder->maps[1].get());
}

TEST_F(Builder, DialoguesFindTheirGroupsAndOptionsTheirTargetsAndOnlyGoalZonesStartFromAnOption) {
    EditorMissionData m;
    // Option 15 is left out of this list, and 77 and 99 belong to no record at all, so stale links
    // are covered beside good ones.
    m.linkableIds = {1, 2, 10, 11, 12, 13, 14};
    m.dialogues = {{10, "Talk", 0, 0}};
    // Both groups name dialogue 10. Group 11 comes first and so becomes the start group; the true
    // on group 12 comes back as skippable.
    m.dialogueGroups = {{11, "A", 0, false, 10}, {12, "B", 1, true, 10}};
    // The fields run id, name, text, target id, event ids, group id. Option 13 sits in group 11
    // and leads to group 12, 14 points at event 1, and 15 asks for group 99.
    m.dialogueOptions = {{13, "To B", "Go on", 12, {1, 2, 77}, 11}, {14, "To an event", "End", 1, {}, 12},
                         {15, "Lost", "Nobody", 0, {}, 99}};
    m.events.resize(2);
    m.events[0].id = 1;
    // Type 0 builds a goal zone and type 1 a chance, so of option 13's ids 1, 2 and 77 just the
    // first may end up in objectsToActivate.
    m.events[0].eventType = 0;
    m.events[1].id = 2;
    m.events[1].eventType = 1;
    builder->Build(m);

    RadioDialogue* dialogue = Object(10)->GetComponent<RadioDialogue>();
    ASSERT_TRUE(dialogue);
    EXPECT_FALSE(Object(10)->activeSelf());
    EXPECT_EQ(ParentName(Object(10)), CustomMissionBuilder::kDialogueRoot);
    EXPECT_EQ(dialogue->startGroup.get(), Object(11)->GetComponent<DialogueGroup>()) << "the first group in record order";
    EXPECT_EQ(ParentName(Object(12)), "Talk");
    EXPECT_TRUE(Object(12)->GetComponent<DialogueGroup>()->skippable);
    DialogueOption* toB = Object(13)->GetComponent<DialogueOption>();
    ASSERT_TRUE(toB);
    EXPECT_EQ(ParentName(Object(13)), "A");
    EXPECT_EQ(toB->nextGroup.get(), Object(12)->GetComponent<DialogueGroup>());
    // The option's text, not its name "To B", becomes both the title and the single variant of the
    // spoken line.
    EXPECT_EQ(toB->title->GetText(), "Go on");
    ASSERT_EQ(toB->line->variants.size(), 1u);
    EXPECT_EQ(toB->line->variants[0].text, "Go on");
    ASSERT_EQ(toB->objectsToActivate.size(), 1u) << "the goal zone only, not the chance nor a missing id";
    EXPECT_EQ(toB->objectsToActivate[0].get(), Object(1));
    EXPECT_FALSE(Object(14)->GetComponent<DialogueOption>()->nextGroup) << "an event id is no group";
    EXPECT_EQ(log.Count(LogLevel::Warning, {"group 99"}), 1) << "an option without its group is skipped";
}

TEST_F(Builder, EventsOfEachTypeGetTheirComponentAndTheStartSignalRunsThemInRecordOrder) {
    EditorMissionData m;
    m.linkableIds = {1, 2, 3, 4, 5, 6, 7, 8, 20};
    // No prefab has this name, so unit 100 is skipped with a warning, and the zone that requires
    // it gets no object for it.
    m.placedUnits = {{100, At(1, 1), {1, 1, 1}, {}, "Nothing like it"}};
    auto event = [&](int id, int type, int condition, bool atStart) {
        EventRecord r;
        r.id = id;
        r.name = "Event " + std::to_string(id);
        r.eventType = type;
        r.conditionType = condition;
        r.activeAtStart = atStart;
        m.events.push_back(r);
        return &m.events.back();
    };
    // The lambda returns a pointer into m.events, and a growing vector may move its elements. Ten
    // places are reserved for nine records, so such pointers stay good; raise the number when
    // adding events beyond it.
    m.events.reserve(10);
    EventRecord* zone = event(1, 0, 5, false);
    // Under condition 5, valueA is the radius and valueB the points, stored as the whole number
    // 30.
    zone->valueA = 120.0f;
    zone->valueB = 30.0f;
    zone->position = At(2, 3);
    zone->endTriggerIds = {20, 2};
    zone->requiredObjectIds = {100};
    event(2, 0, 3, true);
    // Event 4 isn't marked active at start, so finding it active later proves that event 3
    // completed and passed the activation on.
    event(3, 0, 2, true)->activateIds = {4};
    EventRecord* timer = event(4, 0, 0, false);
    // The meaning of valueA depends on the condition: under condition 0 these 45 units are the
    // zone's delay, not a radius.
    timer->valueA = 45.0f;
    EventRecord* leash = event(5, 3, 0, false);
    leash->position = At(0.5f, 0.25f);
    leash->leashMode = 2;
    event(6, 4, 0, false);
    event(7, 5, 0, false)->optionFlagC = true;
    event(8, 9, 0, true);  // no such type: an empty object, still started
    event(50, 0, 0, false);  // not among the linkable ids
    m.mapNotes = {{20, "Win", "Hold on", 1, true, false, true, At(1, 2), {}}};
    builder->Build(m);

    GoalZone* z = Object(1)->GetComponent<GoalZone>();
    ASSERT_TRUE(z);
    EXPECT_EQ(z->id, 1);
    EXPECT_TRUE(z->once);
    EXPECT_FLOAT_EQ(z->radius, 120.0f);
    EXPECT_EQ(z->points, 30);
    EXPECT_EQ(Object(1)->transform().position().z, 3.0f);
    EXPECT_EQ(ParentName(Object(1)), CustomMissionBuilder::kZoneRoot);
    // Id 2 leaves an empty slot instead of shortening the list, so code walking triggersToFire
    // must expect null entries.
    ASSERT_EQ(z->triggersToFire.size(), 2u);
    EXPECT_EQ(z->triggersToFire[0].get(), Object(20)->GetComponent<MissionEndTrigger>());
    EXPECT_FALSE(z->triggersToFire[1]) << "a zone is no end trigger";
    EXPECT_TRUE(z->objects.empty()) << "the unit's prefab does not exist";
    EXPECT_FLOAT_EQ(Object(4)->GetComponent<GoalZone>()->delay, 45.0f);
    EXPECT_EQ(Object(5)->GetComponent<UnitLeash>()->pullSpeedMode, SpeedMode::Fast);
    EXPECT_EQ(Object(5)->transform().position().x, 0.5f) << "the saved position is applied to unit orders";
    EXPECT_TRUE(Object(6)->GetComponent<AISetController>());
    EXPECT_TRUE(Object(7)->GetComponent<OperatorOptions>()->unregister);
    MissionEndTrigger* note = Object(20)->GetComponent<MissionEndTrigger>();
    EXPECT_EQ(note->mode, ObjectiveMode::Win);
    EXPECT_EQ(note->text->GetText(), "Hold on");
    EXPECT_TRUE(note->silentReset);
    EXPECT_FALSE(Object(20)->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning, {"Nothing like it"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"id 50"}), 1);

    // Build alone starts nothing: even 2, 3 and 8, which are marked active at start, wait for the
    // hook.
    for (int id : {1, 2, 3, 4, 8}) EXPECT_FALSE(Object(id)->activeSelf()) << id;
    // No Step follows, so the whole chain has to finish inside this call: 2, 3 and 8 are
    // activated, and 3 completes and activates 4.
    builder->startHook->response.Invoke();
    EXPECT_TRUE(Object(2)->activeSelf());
    EXPECT_TRUE(Object(2)->GetComponent<GoalZone>()->completed) << "condition 3 completes by itself once enabled";
    EXPECT_TRUE(Object(3)->GetComponent<GoalZone>()->completed);
    EXPECT_TRUE(Object(3)->activeSelf());
    EXPECT_TRUE(Object(4)->activeSelf()) << "what the completed zone activates";
    EXPECT_TRUE(Object(8)->activeSelf());
    EXPECT_FALSE(Object(1)->activeSelf());
}

TEST_F(Builder, AChanceOfOneActivatesItsSuccessIdsInOrderWhenItDraws) {
    EditorMissionData m;
    m.linkableIds = {1, 2, 3};
    EventRecord chance;
    chance.id = 1;
    chance.eventType = 1;
    // A chance of 1 makes the draw certain, so the result doesn't depend on the random numbers.
    chance.chance = 1.0f;
    // Ids 2 and 3 have no event record. Being linkable, they still get placeholder objects, and
    // those are enough to be activated.
    chance.successIds = {3, 2};
    m.events = {chance};
    builder->Build(m);
    GameObject* instance = Object(1);
    ASSERT_TRUE(instance && instance->GetComponent<RandomChanceTrigger>());
    EXPECT_EQ(ParentName(instance), CustomMissionBuilder::kChanceRoot);
    // The draw needs the instance active and a Step; Build only prepares it.
    instance->SetActive(true);
    engine().Step();
    EXPECT_TRUE(Object(2)->activeSelf());
    EXPECT_TRUE(Object(3)->activeSelf());
}

TEST_F(Builder, GroupsTakeTheirPointsInRecordOrderAndAPointWithoutItsGroupStaysAPlaceholder) {
    EditorMissionData m;
    m.linkableIds = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Group 9 is named by no spawn point, so it must come out with an empty list rather than be
    // dropped.
    m.spawnGroups = {{1, "Landing"}, {9, "Empty"}};
    m.spawnPoints = {{2, At(0.5f, 0.5f), 1}, {3, At(0.6f, 0.6f), 1}};
    m.pointGroups = {{4, "Road", true, 2, false}};
    m.groupedPoints = {{5, At(1, 1), 4}, {6, At(2, 2), 4}, {7, At(3, 3), 4}, {8, At(4, 4), 42}};
    // The first number is a type, not an id, so this 3 has nothing to do with spawn point 3: it
    // makes the object named "Bridge".
    m.mapPoints = {{3, At(2.5f, 1.5f)}, {40, At(0, 0)}};
    builder->Build(m);

    RandomSpawnPoints* spawns = Object(1)->GetComponent<RandomSpawnPoints>();
    ASSERT_EQ(spawns->points.size(), 2u);
    EXPECT_EQ(spawns->points[0].get(), Object(2)->GetComponent<SpawnPoint>());
    EXPECT_EQ(Object(3)->transform().position().x, 0.6f) << "spawn points keep their saved position";
    EXPECT_TRUE(Object(9)->GetComponent<RandomSpawnPoints>()->points.empty());
    PatrolRoute* route = Object(4)->GetComponent<PatrolRoute>();
    EXPECT_TRUE(route->randomStart);
    EXPECT_FALSE(route->loop);
    EXPECT_EQ(route->speedMode, SpeedMode::Fast);
    ASSERT_EQ(route->waypoints.size(), 3u);
    // Waypoint i was recorded at i + 1, so x values of 1, 2 and 3 prove the record order, and
    // point 8 isn't among them.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(route->waypoints[static_cast<std::size_t>(i)]->gameObject().transform().position().x, i + 1.0f);
    // Id 8 is linkable, so its object exists, but without group 42 it gets no name, parent or
    // activation.
    GameObject* stray = Object(8);
    EXPECT_EQ(stray->name(), "GameObject");
    EXPECT_FALSE(stray->transform().parent());
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning, {"group 42"}), 1);
    // Map points: by type name under the registry's object; an unknown type is skipped.
    ASSERT_TRUE(builder->mapPointRoot);
    const std::vector<MapPoint*> points = builder->mapPointRoot->GetComponentsInChildren<MapPoint>(true);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->gameObject().name(), "Bridge");
    EXPECT_EQ(log.Count(LogLevel::Warning, {"type 40"}), 1);
}

}  // namespace
}  // namespace game
