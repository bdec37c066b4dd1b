/*
 * Checks components that act on a unit from outside, namely zones, followers and range overrides,
 * and also the lookup in the terrain modifier table. The unit tests build a component next to
 * units from a UnitRig, step the engine and read the result from the units' public fields. Zone
 * and override objects are activated after their fields are set, so they start with the final
 * values. The zone test also calls the zone's handlers directly to reach the carried cases. The
 * table test needs no world and runs without the rig.
 */
#include <gtest/gtest.h>

#include "mission/unit_arrival_trigger.h"
#include "platform/physics/collider.h"
#include "tests/units/unit_rig.h"
#include "units/attached_follower.h"
#include "units/range_override.h"
#include "units/terrain_modyficators.h"
#include "units/transportable.h"
#include "units/unit_zone_trigger.h"

namespace game {
namespace {

using engine::Vector3;
using testing::UnitParts;
using testing::UnitRig;

// Compares axis by axis within 1e-5, since positions may pass through transform arithmetic. The
// text names the step that failed, because one test calls this many times.
void ExpectAt(Vector3 p, Vector3 at, const char* what) {
    EXPECT_NEAR(p.x, at.x, 1e-5f) << what;
    EXPECT_NEAR(p.y, at.y, 1e-5f) << what;
    EXPECT_NEAR(p.z, at.z, 1e-5f) << what;
}

// GoogleTest makes a new fixture object for each test, so each one starts with its own rig and no
// units left from the one before.
class SideComponents : public ::testing::Test {
protected:
    UnitRig rig;
};

TEST_F(SideComponents, AZoneSetsAndClearsProtectionAndTellsItsCompanionsButSkipsCarriedUnits) {
    engine::GameObject& zoneObject = engine::GameObject::Create("Trench");
    zoneObject.SetActive(false);
    auto& box = zoneObject.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    // The zone is still at the origin and reaches 0.05 units to each side, so a unit at (1, 0, 1)
    // with a collider radius of 0.002 is well outside. That is why the first check expects a
    // factor of 1.
    box.size = {0.1f, 0.1f, 0.1f};
    auto& companion = zoneObject.AddComponent<UnitArrivalTrigger>();
    int entered = 0, left = 0;
    companion.onEntered.AddListener([&] { ++entered; });
    companion.onLeft.AddListener([&] { ++left; });
    auto& zone = zoneObject.AddComponent<UnitZoneTrigger>();
    zone.protectionFactor = 2.0f;
    zoneObject.SetActive(true);

    // Not spawned yet, so that the Transportable and the collider are on the object when Spawn
    // runs.
    UnitParts p = rig.MakeUnit("Rifles", {1, 0, 1}, nullptr, false);
    auto& passenger = p.object->AddComponent<Transportable>();
    p.object->AddComponent<engine::SphereCollider>().radius = 0.002f;
    p.unit->Spawn();
    rig.engine.Step();
    EXPECT_EQ(p.unit->zoneProtectionFactor, 1.0f);

    zoneObject.transform().SetPosition({1, 0, 1});  // the zone moves over the unit
    rig.engine.Step();
    EXPECT_EQ(p.unit->zoneProtectionFactor, 2.0f);
    EXPECT_EQ(entered, 1);
    zoneObject.transform().SetPosition({2, 0, 2});
    rig.engine.Step();
    EXPECT_EQ(p.unit->zoneProtectionFactor, 1.0f);
    EXPECT_EQ(left, 1);

    passenger.SetCarried(true);
    // Called directly because the zone now lies away from the unit. Neither the factor nor the
    // entered count may change.
    zone.UnitEntered(*p.unit);
    EXPECT_EQ(p.unit->zoneProtectionFactor, 1.0f) << "carried in: ignored";
    EXPECT_EQ(entered, 1);
    // Set by hand to a value other than 1; otherwise a wrong reset by UnitLeft could not be seen.
    p.unit->SetZoneProtectionFactor(2.0f);
    zone.UnitLeft(*p.unit);
    EXPECT_EQ(p.unit->zoneProtectionFactor, 2.0f) << "carried out: keeps its factor";
    // The unit is still carried, but with the skip turned off the same call now resets the factor
    // and tells the companion, so left goes from 1 to 2.
    zone.skipCarried = false;
    zone.UnitLeft(*p.unit);
    EXPECT_EQ(p.unit->zoneProtectionFactor, 1.0f);
    EXPECT_EQ(left, 2);
}

TEST_F(SideComponents, TheFollowerKeepsObjectsAtItsUnitOrPinsToAPoint) {
    UnitParts lead = rig.MakeUnit("Lead", {1, 0, 1});
    UnitParts rider = rig.MakeUnit("Rider", {2, 0, 2});
    engine::GameObject& flag = engine::GameObject::Create("Flag");
    // The height of 0.5 differs from the unit's 0, which shows that plain objects take over x and
    // z but keep their own y.
    flag.transform().SetPosition({3, 0.5f, 3});
    engine::GameObject& extra = engine::GameObject::Create("Extra");
    engine::GameObject& followerObject = engine::GameObject::Create("Follower");
    followerObject.transform().SetPosition({0.4f, 0, 0.6f});
    auto& follower = followerObject.AddComponent<AttachedFollower>();
    follower.unit = lead.unit;
    follower.attached = {rider.object, &flag};

    follower.followUnit = true;
    rig.engine.Step();
    ExpectAt(rider.unit->Position(), {1, 0, 1}, "a unit goes to the unit");
    ExpectAt(rider.body->transform().position(), {1, 0, 1}, "with its body");
    ExpectAt(flag.transform().position(), {1, 0.5f, 1}, "an object keeps its height");

    follower.followUnit = false;
    follower.fixedPosition = {1.5f, 0, 1.5f};
    follower.extraObject = &extra;
    // Both units go back to known places, so that the next step shows who is moved by the fixed
    // point and who is left alone.
    lead.unit->SetPosition(1, 0, 1);
    rider.unit->SetPosition(2, 0, 2);
    rig.engine.Step();
    ExpectAt(lead.unit->Position(), {1.5f, 0, 1.5f}, "pinned to the fixed point");
    ExpectAt(extra.transform().position(), {1.5f, 0, 1.5f}, "the extra object too");
    ExpectAt(rider.unit->Position(), {2, 0, 2}, "the attached stay without the own position");

    // fixedPosition is still set to (1.5, 0, 1.5), so this also shows that the follower's own
    // position takes precedence over it.
    follower.useOwnPosition = true;
    rig.engine.Step();
    ExpectAt(lead.unit->Position(), {0.4f, 0, 0.6f}, "pinned to the follower");
    ExpectAt(rider.unit->Position(), {0.4f, 0, 0.6f}, "attached units at the unit");
    ExpectAt(flag.transform().position(), {0.4f, 0.5f, 0.6f}, "objects on the follower's x-z");

    follower.active = false;
    // Moved off the follower's point first; if the unit were still there, an active follower would
    // give the same result as an inactive one.
    lead.unit->SetPosition(1, 0, 1);
    rig.engine.Step();
    ExpectAt(lead.unit->Position(), {1, 0, 1}, "inactive: nothing");
}

TEST_F(SideComponents, RangeOverridesApplyAndComeOffAgain) {
    auto view = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
    view->unitStats->minimumVisibility = 0.5f;  // a night without a light curve still sees half
    UnitParts p = rig.MakeUnit("Observer", {1, 0, 1}, view);
    engine::GameObject& go = engine::GameObject::Create("Override");
    go.SetActive(false);
    auto& o = go.AddComponent<RangeOverride>();
    o.unit = p.unit;
    o.sightOverride = 50.0f;
    o.weaponOverride = 40.0f;
    o.fireOverride = 30.0f;
    go.SetActive(true);
    rig.engine.Step();
    EXPECT_EQ(o.baseSight, p.unit->GetStats()->GetSightRange());
    p.unit->ComputeRanges();
    const float ownSight = p.unit->sightRange;
    const float ownMultiplier = p.unit->GetVisibilityMultiplier();
    // With a multiplier of zero the comparison after the restore could not tell a value that came
    // back from one that was lost.
    ASSERT_GT(ownMultiplier, 0.0f);

    o.ApplyOverrides();
    // In this test the overrides show up in the ranges after the recomputation, so ComputeRanges
    // follows both ApplyOverrides and RestoreRanges.
    p.unit->ComputeRanges();
    EXPECT_EQ(p.unit->sightRange, 50.0f);
    EXPECT_EQ(p.unit->weaponRange, 40.0f);
    EXPECT_EQ(p.unit->fireRange, 30.0f);

    o.RestoreRanges();
    p.unit->ComputeRanges();
    EXPECT_EQ(p.unit->sightRange, ownSight);
    EXPECT_EQ(p.unit->GetVisibilityMultiplier(), ownMultiplier) << "the light of the day counts again";
    // Zero stands for no override, so the ranges come from the stats again.
    EXPECT_EQ(p.unit->sightRangeOverride, 0.0f);
    EXPECT_EQ(p.unit->fireRangeOverride, 0.0f);
}

TEST(TerrainModifiers, TheFirstEntryOfAKeyGivesFactorAndNameAndAnUnknownKeyTheDefaults) {
    const auto text = [](const char* words) {
        auto t = std::make_shared<TextObject>();
        t->texts = {words};
        return t;
    };
    TerrainModyficators table;
    // "Forest" appears twice with different values. A lookup that took the last match would return
    // 0.5 and "wood" and fail the first case.
    table.entries = {{"Forest", 1.6f, text("forest")}, {"Town", 1.8f, text("town")}, {"Forest", 0.5f, text("wood")}};
    struct Case {
        const char* key;
        float factor;
        std::string name;
    };
    const Case cases[] = {
        {"Forest", 1.6f, "forest"},  // the first of two entries
        {"Town", 1.8f, "town"},
        {"forest", 1.0f, TerrainModyficators::kUnknownTerrain},  // keys compare exactly
        {"Marsh", 1.0f, TerrainModyficators::kUnknownTerrain},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.GetFactor(c.key), c.factor) << c.key;
        EXPECT_EQ(table.GetName(c.key), c.name) << c.key;
    }
}

}  // namespace
}  // namespace game
