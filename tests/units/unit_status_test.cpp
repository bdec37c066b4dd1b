// The unit's status snapshot: the whole-unit round trip through the saved form, the apply order,
// the kept speed mode, and the replay's change test.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frontend/route_line.h"
#include "mission/scene_registry.h"
#include "mission/world_snapshot.h"
#include "platform/io/object_serializer.h"
#include "tests/units/unit_rig.h"
#include "mission/unit_status.h"

namespace game::testing {
namespace {

// A rig with a scene registry that lists the units made through Add (never started: no frames
// are stepped, so the registry's own start-up does not spawn them again).
class StatusRig : public UnitRig {
public:
    StatusRig() {
        // The base class has already built the engine and the world, so the object can be created
        // here.
        registry = &engine::GameObject::Create("Registry").AddComponent<SceneRegistry>();
        SceneRegistry::instance = registry;
    }
    // Runs before the base class tears down the engine and the registry object with it. Clearing
    // the static pointer keeps later tests from reaching a destroyed registry.
    ~StatusRig() { SceneRegistry::instance = nullptr; }

    // Makes a spawned unit, gives it its id and lists it. Ids should be unique and not 0, because
    // the tests use 0 for "no unit". The order of the Add calls is the registry order, which
    // decides the order of restored observed units.
    UnitParts Add(const std::string& name, int id, engine::Vector3 at) {
        UnitParts p = MakeUnit(name, at);
        p.unit->SetId(id);
        registry->RegisterUnit(*p.unit);
        line[p.unit] = &p.body->AddComponent<RouteLine>();
        p.unitBody->SetRouteLine(line[p.unit]);
        return p;
    }

    SceneRegistry* registry = nullptr;
    // Finds the route line that Add made for a unit. Look up units from Add alone, since
    // operator[] would insert a null pointer for an unknown one.
    std::map<UnitController*, RouteLine*> line;
};

// Through the snapshot's saved bytes and back, as a save game carries it.
UnitStatus ThroughSavedBytes(const UnitStatus& status) {
    WorldSnapshot snapshot;
    snapshot.unitStatuses.push_back(status);
    const auto bytes = engine::ObjectSerializer::ToBytes(snapshot);
    auto back = engine::ObjectSerializer::FromBytes<WorldSnapshot>(bytes, "test snapshot");
    EXPECT_TRUE(back.ok()) << back.error();
    // After a failed read or a wrong count this returns a default status instead of indexing an
    // empty list. The caller then carries on and its own comparisons report the difference.
    return back.ok() && back->unitStatuses.size() == 1 ? back->unitStatuses[0] : UnitStatus{};
}

// Two stored values deliberately come back changed: a visibilityMultiplier of 0.75 is truncated to
// 0, and cohesion takes the stored morale of 0.6 instead of its own 0.2. The values set on A are
// meant to differ from what a fresh unit holds, so that a field that is not applied shows up.
TEST(UnitStatus, ARoundTripOntoAFreshUnitRestoresEveryStoredFieldWithTheDocumentedLosses) {
    StatusRig rig;
    UnitParts a = rig.Add("A", 5, {1.0f, 0.0f, 1.0f});
    UnitParts t1 = rig.Add("T1", 7, {2.0f, 0.0f, 1.0f});
    UnitParts t2 = rig.Add("T2", 8, {2.5f, 0.0f, 1.0f});
    UnitController& u = *a.unit;
    u.members = 7;
    // Emptied first so that the wounded list holds exactly the three records added next.
    u.ClearWounded();
    u.AddWoundedRecords(3);
    u.killed = 2;
    u.firepower = 3.5f;
    u.protection = 1.25f;
    u.morale = 0.6f;
    u.cohesion = 0.2f;
    u.ammunition = 0.8f;
    u.effectiveness = 0.7f;
    u.baseEffectiveness = 0.9f;
    u.sightRange = 1000.0f;
    u.weaponRange = 800.0f;
    u.fireRange = 600.0f;
    u.visibilityMultiplier = 0.75f;
    u.sightRangeOverride = 1.0f;
    u.weaponRangeOverride = 2.0f;
    u.fireRangeOverride = 3.0f;
    u.concealed = true;
    u.lost = true;
    u.stance = static_cast<Stance>(2);
    u.reservedState = 4;
    u.modeValue = 1;
    u.zoneProtectionFactor = 0.5f;
    u.crossfireFactor = 0.4f;
    u.lastPairFactor = 0.3f;
    u.terrainProtection = 1.2f;
    u.engagementTarget = t2.unit;
    // Stored in the opposite order to registration, where T1 came before T2, so that the order
    // after the restore tells which of the two is used.
    u.observedUnits = {t2.unit, t1.unit};
    u.underFireTimer = 12.0f;
    u.fireTarget = t1.unit;
    u.combatValue = 9.0f;
    u.lastHitStrength = 2.0f;
    u.signalLevel = 0.6f;
    u.spawnerId = 3;
    u.spawnIndex = 1;
    u.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    a.marker->transform().SetPosition({1.4f, 0.0f, 1.6f});
    rig.line[&u]->SetTarget({{1, 0, 1}, {1.2f, 0, 1.4f}});

    // The status is a separate value that has been through the saved bytes, so B is filled from
    // the saved form and not from A's live fields.
    const UnitStatus stored = ThroughSavedBytes(u.CaptureStatus());
    UnitParts b = rig.Add("B", 9, {3.0f, 0.0f, 3.0f});
    UnitController& v = *b.unit;
    // Neither the stored cohesion of 0.2 nor the 0.6 that is expected, so the check shows that
    // apply overwrites it with the morale.
    v.cohesion = 0.9f;
    v.ApplyStatus(stored);

    // One compared field: a label for the failure message, a reader and the expected value.
    // Counts, flags, enums and ids are read as float so that one loop can compare them all.
    struct Row {
        const char* field;
        std::function<float(const UnitController&)> read;
        float expected;
    };
    const std::vector<Row> rows = {
        {"members", [](const UnitController& x) { return float(x.members); }, 7},
        {"woundedCount", [](const UnitController& x) { return float(x.wounded.size()); }, 3},
        {"killed", [](const UnitController& x) { return float(x.killed); }, 2},
        {"firepower", [](const UnitController& x) { return x.firepower; }, 3.5f},
        {"protection", [](const UnitController& x) { return x.protection; }, 1.25f},
        {"morale", [](const UnitController& x) { return x.morale; }, 0.6f},
        {"cohesion (the stored morale)", [](const UnitController& x) { return x.cohesion; }, 0.6f},
        {"ammunition", [](const UnitController& x) { return x.ammunition; }, 0.8f},
        {"effectiveness", [](const UnitController& x) { return x.effectiveness; }, 0.7f},
        {"baseEffectiveness", [](const UnitController& x) { return x.baseEffectiveness; }, 0.9f},
        {"sightRange", [](const UnitController& x) { return x.sightRange; }, 1000},
        {"weaponRange", [](const UnitController& x) { return x.weaponRange; }, 800},
        {"fireRange", [](const UnitController& x) { return x.fireRange; }, 600},
        {"visibilityMultiplier (truncated)", [](const UnitController& x) { return x.visibilityMultiplier; }, 0},
        {"fireRangeOverride", [](const UnitController& x) { return x.fireRangeOverride; }, 3},
        {"concealed", [](const UnitController& x) { return float(x.concealed); }, 1},
        {"lost", [](const UnitController& x) { return float(x.lost); }, 1},
        {"stance", [](const UnitController& x) { return float(x.stance); }, 2},
        {"reservedState", [](const UnitController& x) { return float(x.reservedState); }, 4},
        {"modeValue", [](const UnitController& x) { return float(x.modeValue); }, 1},
        {"zoneProtectionFactor", [](const UnitController& x) { return x.zoneProtectionFactor; }, 0.5f},
        {"crossfireFactor", [](const UnitController& x) { return x.crossfireFactor; }, 0.4f},
        {"lastPairFactor", [](const UnitController& x) { return x.lastPairFactor; }, 0.3f},
        {"terrainProtection", [](const UnitController& x) { return x.terrainProtection; }, 1.2f},
        {"engagementTarget", [](const UnitController& x) { return float(x.engagementTarget ? x.engagementTarget->GetId() : 0); }, 8},
        {"fireTarget", [](const UnitController& x) { return float(x.fireTarget ? x.fireTarget->GetId() : 0); }, 7},
        {"underFireTimer", [](const UnitController& x) { return x.underFireTimer; }, 12},
        {"combatValue", [](const UnitController& x) { return x.combatValue; }, 9},
        {"lastHitStrength", [](const UnitController& x) { return x.lastHitStrength; }, 2},
        {"signalLevel", [](const UnitController& x) { return x.signalLevel; }, 0.6f},
        {"position x", [](const UnitController& x) { return x.transform().position().x; }, 1.0f},
        {"position z", [](const UnitController& x) { return x.transform().position().z; }, 1.0f},
        {"spawnerId", [](const UnitController& x) { return float(x.spawnerId); }, 3},
        {"spawnIndex", [](const UnitController& x) { return float(x.spawnIndex); }, 1},
        {"restored", [](const UnitController& x) { return float(x.WasRestored()); }, 1},
    };
    // Reads B, the unit the status was applied to. The label in the message is what tells a
    // failing row from the others.
    for (const Row& row : rows) EXPECT_FLOAT_EQ(row.read(v), row.expected) << row.field;
    // The dot product of two unit quaternions is 1 when they are equal, so this compares the whole
    // rotation with one number.
    EXPECT_NEAR(engine::Quaternion::Dot(v.transform().rotation(), engine::Quaternion::Euler(0, 90, 0)), 1.0f, 1e-5f);
    EXPECT_EQ(b.marker->transform().position(), (engine::Vector3{1.4f, 0.0f, 1.6f}));
    // Observed units come back in registry order, not in their stored order.
    ASSERT_EQ(v.observedUnits.size(), 2u);
    // T1 was registered first and so comes first, although A's list began with T2.
    EXPECT_EQ(v.observedUnits[0].get(), t1.unit);
    EXPECT_EQ(v.observedUnits[1].get(), t2.unit);
    // B was never given a route; these points come from the stored status and are drawn on B's own
    // line.
    EXPECT_EQ(rig.line[&v]->GetDrawnPoints(), (std::vector<engine::Vector3>{{1, 0, 1}, {1.2f, 0, 1.4f}}));
    // The unit id is not applied: the snapshot matched the unit by it.
    EXPECT_EQ(v.GetId(), 9);
}

TEST(UnitStatus, UnknownTargetIdsResolveToNoneAndAreDroppedFromTheObservedList) {
    StatusRig rig;
    UnitParts a = rig.Add("A", 5, {1, 0, 1});
    UnitParts t = rig.Add("T", 7, {2, 0, 1});
    UnitStatus s = a.unit->CaptureStatus();
    s.engagementTargetId = 0;
    s.fireTargetId = 44;
    // The registered ids are 5 and 7, so 44 and 0 match no unit. Of the three entries just 7 is
    // left, and the list closes up with no empty handle in it.
    s.observedUnits = {44, 7, 0};
    a.unit->ApplyStatus(s);
    EXPECT_EQ(a.unit->engagementTarget.get(), nullptr);
    EXPECT_EQ(a.unit->fireTarget.get(), nullptr);
    // A fatal check, because the next line indexes the list.
    ASSERT_EQ(a.unit->observedUnits.size(), 1u);
    EXPECT_EQ(a.unit->observedUnits[0].get(), t.unit);
}

TEST(UnitStatus, ApplyKeepsTheStoredSpeedModeAndRunsItsStepsInOrder) {
    StatusRig rig;
    UnitParts a = rig.Add("A", 5, {1, 0, 1});
    UnitStatus s = a.unit->CaptureStatus();
    // Sent fast by a leash (mode 2) while the order's index said slow (index 2 chooses mode 0).
    s.bodySpeedMode = 2;
    // The same number means opposite things in the two fields: as a mode 2 is fast, as an index it
    // is slow. This makes a mode that was recomputed from the index visible.
    s.bodySpeedIndex = 2;
    // Hidden (step 4 clears the route line) with a route to show (step 9 draws it again).
    s.visible = false;
    s.routePoints = std::vector<SerializableVector3>{{1, 0, 1}, {2, 0, 2}};
    // A pending fire effect (step 11) aimed from the stored position (step 7).
    s.positionX = 2.0f;
    s.positionZ = 2.0f;
    s.fireEffectPending = true;
    // Lies 1 unit from the stored position (2, 0, 2) but about 2.24 units from the unit's present
    // place (1, 0, 1), so the result shows which position was used.
    s.fireEffectPoint = {2.0f, 0.0f, 3.0f};
    s.fireEffectCount = 4;
    // With a start speed of 1, the expected lifetime is the same number as the distance.
    a.unit->fireEffectStartSpeed = 1.0f;
    a.unit->fireEffect = &engine::GameObject::Create("Fire effect", a.object);
    // Remembered so that the check counts the plays caused by the apply alone, whatever came
    // before.
    const int playsBefore = a.unit->fireEffectPlays;
    a.unit->ApplyStatus(s);

    EXPECT_EQ(a.unitBody->GetSpeedMode(), SpeedMode::Fast);
    EXPECT_EQ(a.unitBody->GetSpeedIndex(), SpeedIndex::Slow);
    EXPECT_FALSE(a.unit->IsVisible());
    // The line would be empty here if hiding the unit cleared it after the route was drawn.
    EXPECT_EQ(rig.line[a.unit]->GetDrawnPoints().size(), 2u);
    EXPECT_EQ(a.unit->fireEffectPlays, playsBefore + 1);
    // Aiming before the position was restored would give about 2.24.
    EXPECT_FLOAT_EQ(a.unit->fireEffectLifetime, 1.0f);  // 1 world unit from the restored position
    // Played on apply, captured once more, then no more.
    EXPECT_TRUE(a.unit->CaptureStatus().fireEffectPending);
    // Capturing is not a pure read: the first capture after the apply reports the pending effect
    // and uses it up. An extra CaptureStatus call before these two checks would break them.
    EXPECT_FALSE(a.unit->CaptureStatus().fireEffectPending);
}

TEST(UnitStatus, CaptureIfChangedComparesWithTheFirstStateUntilItIsEqualAgain) {
    StatusRig rig;
    UnitParts a = rig.Add("A", 5, {1, 0, 1});
    UnitController& u = *a.unit;
    // The exact starting values are kept for the way back, as adding 0.1 to a float and
    // subtracting it again need not give the same float.
    const int members = u.members;
    const float morale = u.morale;
    EXPECT_TRUE(u.CaptureIfChanged().has_value()) << "the first call";
    EXPECT_FALSE(u.CaptureIfChanged().has_value()) << "no change";
    u.members = members - 1;
    EXPECT_TRUE(u.CaptureIfChanged().has_value());
    u.morale = morale + 0.1f;
    EXPECT_TRUE(u.CaptureIfChanged().has_value()) << "still changed from the first state";
    u.members = members;
    u.morale = morale;
    // This is the step that proves the rule. If each capture moved the reference on, it would now
    // hold one member fewer and the higher morale, and going back would count as a change.
    EXPECT_FALSE(u.CaptureIfChanged().has_value()) << "equal to the first state again";
    // Not compared: the fire effect's point and the ids.
    u.fireEffectPoint = {9, 9, 9};
    u.spawnerId = 12;
    EXPECT_FALSE(u.CaptureIfChanged().has_value());
}

TEST(UnitStatus, AStoredRowOfTheWrongLengthIsAnErrorNamingItsPlace) {
    engine::OrderedJson rows = UnitStatus::WriteRows({UnitStatus{}});
    // Takes the last cell off an otherwise valid row, leaving it exactly one short.
    rows[0].erase(rows[0].size() - 1);
    WorldSnapshot snapshot;
    engine::OrderedJson j = engine::record::Write(snapshot);
    // The rest of the snapshot is written normally, so the short row is the one thing that can
    // make the read fail.
    j["unitStatuses"] = rows;
    auto back = engine::record::FromJson<WorldSnapshot>(j, "save.dat");
    // Fatal, because there is an error text to examine just when the read has failed.
    ASSERT_FALSE(back.ok());
    EXPECT_NE(back.error().find("save.dat"), std::string::npos);
    // The message must give both the source name passed to FromJson and the row's index, so that a
    // damaged entry can be found in a long list.
    EXPECT_NE(back.error().find("unitStatuses[0]"), std::string::npos);
}

}  // namespace
}  // namespace game::testing
