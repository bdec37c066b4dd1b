// The world snapshot on the demo mission scene: a capture taken after the player placed a token,
// removed a scene token and a reinforcement arrived, restored into a freshly loaded scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "app/register_game_types.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_save_record.h"
#include "foundation/saved_world_of.h"
#include "foundation/mission_clock.h"
#include "mission/map_label_spawner.h"
#include "mission/map_token.h"
#include "mission/random_placement.h"
#include "mission/scene_registry.h"
#include "mission/unit_spawner.h"
#include "mission/world_snapshot.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/io/application.h"
#include "platform/io/object_serializer.h"
#include "platform/io/record_cbor.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"
#include "mission/unit_status.h"

namespace game {
namespace {

// One loaded demo mission, started (one frame).
struct DemoScene {
    DemoScene() {
        engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
        // The radio tables are read from the streaming-assets folder of the same data.
        engine::Application::SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
        RegisterGameTypes();
        GameStateFlags::ResetAll();
        std::string error;
        loaded = engine::SceneManager::TryLoadScene("demo_mission", engine::LoadSceneMode::Single, error);
        EXPECT_TRUE(loaded) << error;
        engine.Step();
    }
    ~DemoScene() { GameStateFlags::ResetAll(); }
    UnitController* Unit(int id) const { return UnitRegistry::FindUnitById(id); }
    MapToken* Token(int id) const {
        for (const auto& t : SceneRegistry::instance->mapTokens) {
            if (t && t->GetId() == id && !t->gameObject().destroyPending()) return t.get();
        }
        return nullptr;
    }
    engine::LogCapture log;
    engine::Engine engine;
    bool loaded = false;
};

struct Saved {
    std::vector<std::uint8_t> bytes;
    int spawnedId = 0;
    int playerTokenId = 0;
};

// Plays the player's part: a token placed, the objective's token removed, a reinforcement that
// the rifle platoon engages.
Saved PlayAndSave() {
    DemoScene scene;
    Saved saved;
    auto* reinforcement = dynamic_cast<UnitController*>(UnitSpawner::SpawnById(1, 0));
    EXPECT_NE(reinforcement, nullptr);
    if (!reinforcement) return saved;
    saved.spawnedId = reinforcement->GetId();
    MapToken* placed = MapLabelSpawner::Spawn("tokens/friendly_armour", -1, "Tanks", false, 1.5f, 0, 1.5f);
    EXPECT_NE(placed, nullptr);
    saved.playerTokenId = placed ? placed->GetId() : 0;
    scene.Token(901)->Remove();
    scene.engine.Step();
    scene.Unit(1)->engagementTarget = reinforcement;
    const auto snapshot = SceneRegistry::CaptureWorld();
    EXPECT_TRUE(snapshot.has_value());
    if (snapshot) saved.bytes = engine::ObjectSerializer::ToBytes(*snapshot);
    return saved;
}

WorldSnapshot Decode(const Saved& saved) {
    auto snapshot = engine::ObjectSerializer::FromBytes<WorldSnapshot>(saved.bytes, "saved world");
    EXPECT_TRUE(snapshot.ok()) << snapshot.error();
    return snapshot.ok() ? *snapshot : WorldSnapshot{};
}

TEST(WorldSnapshot, ARestoreRecreatesPlayerTokensAndSpawnedUnitsWithTheirIdsAndRemovesMissingTokens) {
    const Saved saved = PlayAndSave();
    ASSERT_FALSE(saved.bytes.empty());
    const WorldSnapshot first = Decode(saved);
    DemoScene scene;
    ASSERT_EQ(scene.Unit(saved.spawnedId), nullptr);
    ASSERT_NE(scene.Token(901), nullptr);
    SceneRegistry::RestoreWorld(first, RestoreMode::Full);

    UnitController* back = scene.Unit(saved.spawnedId);
    ASSERT_NE(back, nullptr) << "recreated by its spawner with its saved id";
    EXPECT_EQ(back->GetSpawnerId(), 1);
    EXPECT_EQ(back->GetSpawnIndex(), 0);
    EXPECT_EQ(scene.Unit(1)->GetEngagementTarget(), back) << "another unit's target finds it";
    MapToken* token = scene.Token(saved.playerTokenId);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->GetText(), "Tanks");
    EXPECT_EQ(token->tagA, 0);
    EXPECT_EQ(token->tagB, 1);
    EXPECT_EQ(scene.Token(901), nullptr) << "removed: not in the snapshot";
    EXPECT_NE(scene.Token(902), nullptr);

    // Captured again at once, the world is the one saved.
    const auto second = SceneRegistry::CaptureWorld();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->mapTokenStates, first.mapTokenStates);
    ASSERT_EQ(second->unitStatuses.size(), first.unitStatuses.size());
    for (std::size_t i = 0; i < first.unitStatuses.size(); ++i)
        EXPECT_EQ(engine::record::Write(second->unitStatuses[i]).dump(), engine::record::Write(first.unitStatuses[i]).dump()) << "unit status " << i;
    EXPECT_EQ(second->placementStates, first.placementStates);
}

// Ids handed out after a restore follow every restored id, also when the saved session gave ids
// to objects gone by the save: here a token placed and removed before the reinforcement came.
TEST(WorldSnapshot, IdsHandedOutAfterARestoreFollowEveryRestoredId) {
    Saved saved;
    int spentId = 0;
    {
        DemoScene scene;
        MapToken* spent = MapLabelSpawner::Spawn("tokens/friendly_armour", -1, "Spent", false, 1.5f, 0, 1.5f);
        ASSERT_NE(spent, nullptr);
        spentId = spent->GetId();
        spent->Remove();
        scene.engine.Step();
        auto* reinforcement = dynamic_cast<UnitController*>(UnitSpawner::SpawnById(1, 0));
        ASSERT_NE(reinforcement, nullptr);
        saved.spawnedId = reinforcement->GetId();
        const auto snapshot = SceneRegistry::CaptureWorld();
        ASSERT_TRUE(snapshot.has_value());
        saved.bytes = engine::ObjectSerializer::ToBytes(*snapshot);
    }
    ASSERT_GT(saved.spawnedId, spentId);

    DemoScene scene;
    SceneRegistry::RestoreWorld(Decode(saved), RestoreMode::Full);
    ASSERT_NE(scene.Unit(saved.spawnedId), nullptr);
    int highest = 0;
    for (const auto& u : SceneRegistry::Units()) {
        if (u) highest = std::max(highest, u->GetId());
    }
    for (const auto& t : SceneRegistry::instance->mapTokens) {
        if (t) highest = std::max(highest, t->GetId());
    }
    auto* later = dynamic_cast<UnitController*>(UnitSpawner::SpawnById(1, 0));
    ASSERT_NE(later, nullptr);
    EXPECT_GT(later->GetId(), highest);
    MapToken* token = MapLabelSpawner::Spawn("tokens/friendly_armour", -1, "Later", false, 1.2f, 0, 1.2f);
    ASSERT_NE(token, nullptr);
    EXPECT_GT(token->GetId(), later->GetId());
}

// The saved form is written and read directly; it must stay the bytes and values of the record
// layer's JSON tree, which older files were written through.
TEST(WorldSnapshot, TheSavedFormIsTheJsonTreesAndReadsDirectly) {
    const Saved saved = PlayAndSave();
    ASSERT_FALSE(saved.bytes.empty());
    const auto general = engine::ObjectSerializer::FromBytesViaJson<WorldSnapshot>(saved.bytes, "saved world");
    ASSERT_TRUE(general.ok()) << general.error();
    ASSERT_FALSE(general->unitStatuses.empty());
    ASSERT_FALSE(general->mapTokenStates.empty());
    EXPECT_EQ(saved.bytes, engine::ObjectSerializer::Encode(WorldSnapshot::kRecordType, WorldSnapshot::kRecordVersion,
                                                            engine::record::WriteFields(*general)));

    engine::CborReader r(saved.bytes);
    r.Map();
    r.Key("type");
    r.Text();
    r.Key("version");
    r.Int();
    r.Key("data");
    WorldSnapshot direct;
    ASSERT_NO_THROW(engine::record::ReadCborRecord(r, direct, 1)) << "read without the JSON tree";
    EXPECT_TRUE(direct == *general);
}

// A save record keeps the world through a holder the save files don't look into: it must write
// the bytes the snapshot itself writes (files saved before read the same), read back by either
// reader, and copy the world rather than share it.
TEST(WorldSnapshot, ASaveRecordHoldsItInItsOwnBytesAndCopiesIt) {
    const Saved saved = PlayAndSave();
    const auto snapshot = engine::ObjectSerializer::FromBytes<WorldSnapshot>(saved.bytes, "saved world");
    ASSERT_TRUE(snapshot.ok()) << snapshot.error();
    MissionSaveRecord record;
    EXPECT_TRUE(engine::record::Write(record)["world"].is_null()) << "no world is null";
    record.world = SavedWorld::Of(*snapshot);
    EXPECT_EQ(engine::record::Write(record)["world"], engine::record::Write(*snapshot));

    const std::vector<std::uint8_t> bytes = engine::ObjectSerializer::ToBytes(record);
    for (const bool viaJson : {false, true}) {
        SCOPED_TRACE(viaJson ? "general reader" : "direct reader");
        const auto back = viaJson ? engine::ObjectSerializer::FromBytesViaJson<MissionSaveRecord>(bytes, "record")
                                  : engine::ObjectSerializer::FromBytes<MissionSaveRecord>(bytes, "record");
        ASSERT_TRUE(back.ok()) << back.error();
        ASSERT_TRUE(back->world.Get<WorldSnapshot>());
        EXPECT_TRUE(*back->world.Get<WorldSnapshot>() == *snapshot);
        EXPECT_TRUE(*back == record);
    }

    MissionSaveRecord copy = record;
    copy.world.Get<WorldSnapshot>()->unitStatuses.clear();
    EXPECT_FALSE(copy == record);
    EXPECT_FALSE(record.world.Get<WorldSnapshot>()->unitStatuses.empty()) << "the copy has its own world";
    copy.world.reset();
    EXPECT_FALSE(copy.world.has_value());
}

TEST(WorldSnapshot, ModeOneRestoresOnlySwitchablesAndPlacements) {
    const Saved saved = PlayAndSave();
    WorldSnapshot snapshot = Decode(saved);
    ASSERT_FALSE(snapshot.placementStates.empty());
    snapshot.placementStates[0].position = {1.25f, 0.0f, 1.5f};
    DemoScene scene;
    SceneRegistry::RestoreWorld(snapshot, RestoreMode::LayoutOnly);
    EXPECT_EQ(scene.Unit(saved.spawnedId), nullptr);
    EXPECT_NE(scene.Token(901), nullptr);
    EXPECT_EQ(scene.Token(saved.playerTokenId), nullptr);
    const engine::Vector3 p = scene.Unit(5)->transform().position();  // the placed enemy platoon
    EXPECT_FLOAT_EQ(p.x, 1.25f);
    EXPECT_FLOAT_EQ(p.z, 1.5f);
}

TEST(WorldSnapshot, DuplicateIdsAndUnmatchableStatusesAreDroppedOrHidden) {
    const Saved saved = PlayAndSave();
    WorldSnapshot snapshot = Decode(saved);
    UnitStatus stray = snapshot.unitStatuses.front();
    stray.unitId = 77;
    stray.spawnerId = 9;  // no such spawner
    snapshot.unitStatuses.push_back(stray);
    UnitStatus outOfRange = stray;
    outOfRange.unitId = 78;
    outOfRange.spawnerId = 1;
    outOfRange.spawnIndex = 5;  // the spawner has two prefabs
    snapshot.unitStatuses.push_back(outOfRange);
    UnitStatus broken = stray;
    broken.unitId = 1;
    broken.positionX = std::numeric_limits<float>::quiet_NaN();
    snapshot.unitStatuses.insert(snapshot.unitStatuses.begin(), broken);

    DemoScene scene;
    UnitController* scouts = scene.Unit(6);
    scouts->SetId(1);  // a second unit with id 1, later in registry order
    SceneRegistry::RestoreWorld(snapshot, RestoreMode::Full);
    EXPECT_EQ(scene.Unit(77), nullptr);
    EXPECT_EQ(scene.Unit(78), nullptr);
    EXPECT_TRUE(scene.log.Has(engine::LogLevel::Warning, {"77"}));
    EXPECT_TRUE(scene.log.Has(engine::LogLevel::Error, {"prefab index 5"}));
    EXPECT_TRUE(scene.log.Has(engine::LogLevel::Warning, {"not a number"}));
    EXPECT_TRUE(scene.Unit(1)->IsVisible()) << "the first unit with id 1 took its status";
    EXPECT_FALSE(scouts->IsVisible()) << "the second one is hidden";
}

}  // namespace
}  // namespace game
