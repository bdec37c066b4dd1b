// Supply: what a base client needs, a supply base's timeline (its searches, one request per
// client, the service after the resupply time, the reach of twice the radius), what a resupply
// gives back, area supply by a supply unit, and the base's saved record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mission/map_grid.h"
#include "mission/scene_registry.h"
#include "tests/units/campaign_fake.h"
#include "tests/units/combat_rig.h"
#include "units/base_client_unit.h"
#include "units/fuel_unit.h"
#include "units/heli_unit.h"
#include "units/medic_unit.h"
#include "units/supply_base.h"
#include "units/supply_source_unit.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using testing::CombatRig;
using testing::FakeCampaign;
using testing::Fighter;
using testing::UnitParts;

// A client that takes everything, resupplied after 5 game seconds (one game second a frame).
struct Client {
    UnitParts parts;
    BaseClientUnit* client = nullptr;
};

// Builds the unit with a maximum ammunition of 2 and hands back both the unit's parts and its
// client component. The extra callback receives the game object during setup and is the place to
// add modules such as fuel, medic or helicopter.
Client MakeClient(CombatRig& rig, const std::string& name, engine::Vector3 at,
                  const std::function<void(engine::GameObject&)>& extra = {}) {
    auto values = std::make_shared<BaseClientUnitStats>();
    values->resupplyTime = 5;
    values->takesReinforcement = values->takesMedical = values->takesFuel = values->takesAmmunition = true;
    auto view = Fighter(0);
    view->unitStats->maxAmmunition = 2.0f;
    Client c;
    std::tie(c.parts, c.client) = rig.UnitWith<BaseClientUnit>(name, at, view, [&](BaseClientUnit& b) {
        b.stats = values;
        // An empty std::function throws when called, and the parameter is empty by default.
        if (extra) extra(b.gameObject());
    });
    return c;
}

// A need begins strictly below nine tenths. With a maximum of 2, ammunition of 1.78 is a need and
// 1.8 is not. Fuel follows the same limit, while one wounded, one killed or one used medical
// supply is enough. A pending request or flight suppresses the need.
TEST(BaseClient, NeedsEachSupplyBelowNineTenthsAndNothingInFlight) {
    struct Case {
        const char* name;
        std::function<void(Client&)> setup;
        bool needs;
    };
    // Fills the ammunition so that the one thing a case then changes is what decides.
    const auto full = [](Client& c) { c.parts.unit->ammunition = 2.0f; };
    const Case cases[] = {
        {"full", full, false},
        {"ammunition at 0.89 of the maximum", [](Client& c) { c.parts.unit->ammunition = 0.89f * 2.0f; }, true},
        {"ammunition at 0.9 of the maximum", [](Client& c) { c.parts.unit->ammunition = 0.9f * 2.0f; }, false},
        {"a wounded member", [&](Client& c) { full(c); c.parts.unit->AddWoundedRecords(1); }, true},
        {"a killed member", [&](Client& c) { full(c); c.parts.unit->SetKilledCount(1); }, true},
        {"fuel at 0.89", [&](Client& c) { full(c); c.parts.unit->GetFuelUnit()->fuel = 0.89f; }, true},
        {"fuel at 0.9", [&](Client& c) { full(c); c.parts.unit->GetFuelUnit()->fuel = 0.9f; }, false},
        {"a supply used by the medic", [&](Client& c) { full(c); c.parts.unit->GetMedicUnit()->SetSuppliesUsed(1); }, true},
        {"already requested", [](Client& c) { c.client->requested = true; }, false},
        {"airborne", [](Client& c) {
             // The wounded member would be a need on the ground, so the false result comes from
             // the flight.
             c.parts.unit->AddWoundedRecords(1);
             c.parts.unit->GetHeliUnit()->TakeOff();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatRig rig;
        Client client = MakeClient(rig, "Rifles", {1, 0, 1}, [](engine::GameObject& go) {
            go.AddComponent<FuelUnit>().stats = std::make_shared<FuelUnitStats>();
            go.AddComponent<MedicUnit>();
            go.AddComponent<HeliUnit>().stats = std::make_shared<HeliUnitStats>();
        });
        // Puts the helicopter on the ground in every case, since flight alone would already rule
        // out a need.
        client.parts.unit->GetHeliUnit()->LandNow();
        c.setup(client);
        EXPECT_EQ(client.client->NeedsSupply(), c.needs);
    }
}

// A base at (0, 0, 1) searching every 30 game seconds within 2000 map units (0.2 world units).
struct Base {
    // Comes first because the constructor creates the depot in this rig's engine.
    CombatRig rig;
    std::shared_ptr<BaseStats> settings = std::make_shared<BaseStats>();
    SupplyBase* base = nullptr;

    Base() {
        settings->scanInterval = 30;
        settings->radius = 2000;
        engine::GameObject& go = engine::GameObject::Create("Depot");
        go.transform().SetPosition({0, 0, 1});
        base = &go.AddComponent<SupplyBase>();
        base->settings = settings;
        // Called after the settings are assigned, so the base takes over the interval and radius
        // set above.
        base->RefreshFromAsset();
    }
    // One frame of the mission: the units, then the base.
    void Step(int frames = 1) {
        // The base is ticked by hand after the engine's frame, so it sees the units as this frame
        // left them. Calling the engine's Step directly advances the units without the base.
        for (int i = 0; i < frames; ++i) {
            rig.engine.Step();
            base->Tick();
        }
    }
    // The distance at which a client is dropped, in world units: twice the search radius, so 0.4
    // here.
    float Reach() const { return 2.0f * settings->radius * MapGrid::GetMapScale(); }
};

TEST(SupplyBaseTimeline, SearchesOnItsCadenceAndServesAfterTheResupplyTime) {
    Base b;
    Client c = MakeClient(b.rig, "Rifles", {0.1f, 0, 1});
    c.parts.unit->ammunition = 0.5f;
    // The first tick already searches. It also counts the client's first second, so the service
    // comes in frame 5 and not 6.
    b.Step();
    ASSERT_EQ(b.base->clients.size(), 1u);
    EXPECT_TRUE(c.client->requested);
    EXPECT_EQ(c.parts.radio->Count("supply needed"), 1);
    b.Step(3);
    EXPECT_EQ(c.parts.unit->GetAmmo(), 0.5f);
    b.Step();  // five game seconds with the base
    EXPECT_EQ(c.parts.unit->GetAmmo(), 2.0f);
    EXPECT_TRUE(b.base->clients.empty());
    EXPECT_FALSE(c.client->requested);
    EXPECT_EQ(c.client->supplyTimer, 0.0f);
    EXPECT_EQ(c.parts.radio->Count("resupplied"), 1);

    // In need again: found only at the next search, 30 game seconds after the first.
    c.parts.unit->ammunition = 0.5f;
    // Five frames have passed, so these end at frame 30, still without a search. The next one
    // falls in frame 31, 30 seconds after the first.
    b.Step(25);
    EXPECT_TRUE(b.base->clients.empty());
    b.Step();
    EXPECT_EQ(b.base->clients.size(), 1u);
    EXPECT_EQ(c.parts.radio->Count("supply needed"), 2);

    // A disabled base neither searches nor serves.
    b.base->baseEnabled = false;
    // Ten seconds would be enough for the resupply time of 5. The request stays open because a
    // disabled base does not drop its client either.
    b.Step(10);
    EXPECT_EQ(c.parts.unit->GetAmmo(), 0.5f);
    EXPECT_TRUE(c.client->requested);
}

TEST(SupplyBaseTimeline, AClientAtExactlyTwiceTheRadiusStaysAndFurtherDropsOut) {
    Base b;
    Client c = MakeClient(b.rig, "Rifles", {0.1f, 0, 1});
    c.parts.unit->ammunition = 0.5f;
    b.Step();
    // The base has x 0 and the same z, so the distance is x itself and can be set exactly to the
    // limit. Object and body are moved together so that both stand at the same distance.
    c.parts.object->transform().SetPosition({b.Reach(), 0, 1});
    c.parts.body->transform().SetPosition({b.Reach(), 0, 1});
    b.Step(2);
    ASSERT_EQ(b.base->clients.size(), 1u);
    // One second in the frame of the search and two at the limit.
    EXPECT_EQ(c.client->supplyTimer, 3.0f);
    // The next float above the limit is the smallest step outside, which shows that the limit
    // itself still belongs to the reach.
    c.parts.object->transform().SetPosition({std::nextafter(b.Reach(), 1.0f), 0, 1});
    c.parts.body->transform().SetPosition({std::nextafter(b.Reach(), 1.0f), 0, 1});
    b.Step();
    EXPECT_TRUE(b.base->clients.empty());
    EXPECT_FALSE(c.client->requested);
    EXPECT_EQ(c.client->supplyTimer, 3.0f) << "kept for the next time";
}

TEST(SupplyBaseTimeline, AHelicopterInFlightIsNeitherFoundNorServed) {
    Base b;
    Client c = MakeClient(b.rig, "Medevac", {0.1f, 0, 1}, [](engine::GameObject& go) {
        auto values = std::make_shared<HeliUnitStats>();
        values->autoLandOnArrival = values->landAtMapPoints = false;  // it stays up until told
        go.AddComponent<HeliUnit>().stats = values;
    });
    HeliUnit* heli = c.parts.unit->GetHeliUnit();
    c.parts.unit->ammunition = 0.5f;
    // Steps the engine alone: the base must not search while the helicopter still stands on the
    // ground.
    b.rig.engine.Step();  // the helicopter starts landed
    heli->TakeOff();
    b.Step();
    EXPECT_TRUE(b.base->clients.empty());

    heli->LandNow();
    // The base's first search, in the frame before, found nobody. The next one comes 30 seconds
    // later, in the last of these frames, so the client has just been listed when it takes off.
    b.Step(30);
    ASSERT_EQ(b.base->clients.size(), 1u);
    heli->TakeOff();
    b.Step(10);
    EXPECT_EQ(c.parts.unit->GetAmmo(), 0.5f) << "its time with the base runs only on the ground";
    // Flight pauses the service without ending it, so the client remains on the list.
    EXPECT_EQ(b.base->clients.size(), 1u);
}

// Three wounded and two killed make 5 restored. Without reinforcement the members do not come
// back, yet both counts are cleared and the campaign is still told about 5.
TEST(SupplyResupply, GivesBackTheWoundedAndTheKilledAndTellsTheCampaign) {
    for (bool noReinforcement : {false, true}) {
        SCOPED_TRACE(noReinforcement ? "no reinforcement" : "reinforcement");
        CombatRig rig;
        FakeCampaign& campaign = FakeCampaign::Install(true);
        Client c = MakeClient(rig, "Rifles", {1, 0, 1});
        c.parts.unit->GetStats()->unitStats->noReinforcement = noReinforcement;
        c.parts.unit->GetStats()->unitId = 8;
        c.parts.unit->AddWoundedRecords(3);
        c.parts.unit->SetKilledCount(2);
        // Read after the losses, so the expected gain is the full 5.
        const int members = c.parts.unit->GetMembers();
        c.client->Resupply();
        EXPECT_EQ(c.parts.unit->GetMembers(), noReinforcement ? members : members + 5);
        EXPECT_EQ(c.parts.unit->GetWoundedCount(), 0);
        EXPECT_EQ(c.parts.unit->GetKilledCount(), 0);
        EXPECT_EQ(c.client->restoredCount, 5);
        // Exactly one call, so the wounded and the killed are reported together. The unit's own
        // id, 8, travels as the second id.
        ASSERT_EQ(campaign.calls.size(), 1u);
        EXPECT_EQ(campaign.calls[0].operation, CampaignManager::CampaignCall::Operation::AwardPointsAndReinforce);
        EXPECT_EQ(campaign.calls[0].unitId, 13);
        EXPECT_EQ(campaign.calls[0].secondUnitId, 8);
        EXPECT_EQ(campaign.calls[0].count, 5);
    }
}

TEST(SupplyResupply, RestoresTheMedicsSuppliesAndTheFuelAndKeepsQuietWhenAsked) {
    CombatRig rig;
    Client c = MakeClient(rig, "Ambulance", {1, 0, 1}, [](engine::GameObject& go) {
        go.AddComponent<FuelUnit>().stats = std::make_shared<FuelUnitStats>();
        go.AddComponent<MedicUnit>();
    });
    int medical = 0;
    c.client->onMedicalResupplied.AddListener([&] { ++medical; });
    c.parts.unit->GetMedicUnit()->SetSuppliesUsed(4);
    c.parts.unit->GetFuelUnit()->fuel = 0.1f;
    // Covers both reports that a request and a resupply would otherwise send.
    c.client->stats->quiet = true;
    c.client->RequestSupply();
    c.client->Resupply();
    EXPECT_EQ(c.parts.unit->GetMedicUnit()->GetSuppliesUsed(), 0);
    EXPECT_EQ(medical, 1);
    EXPECT_EQ(c.parts.unit->GetFuelUnit()->GetFuel(), 1.0f);
    EXPECT_TRUE(c.parts.radio->reports.empty());
}

// A side-0 supply truck at (1, 0, 1) serving within 2000 map units (0.2 world units) every
// 20 game seconds.
TEST(AreaSupply, ServesTheFirstUnitOfItsSideInNeedOncePerInterval) {
    CombatRig rig;
    auto values = std::make_shared<SupplySourceUnitStats>();
    values->interval = 20;
    values->radius = 2000;
    values->suppliesFuel = true;
    auto [truckParts, source] = rig.UnitWith<SupplySourceUnit>("Truck", {1, 0, 1}, Fighter(0), [&](SupplySourceUnit& s) {
        s.stats = values;
    });
    truckParts.unit->ammunition = 0.1f;  // its own unit is never served
    UnitParts enemy = rig.Unit("Other side", {1.05f, 0, 1}, Fighter(2));
    // The enemy is the nearest unit in need, at 0.05, so it would show up quickly if sides were
    // not compared.
    enemy.unit->ammunition = 0.1f;
    UnitParts first = rig.Unit("First", {1.1f, 0, 1}, Fighter(0));
    UnitParts second = rig.Unit("Second", {1, 0, 1.1f}, Fighter(0));
    UnitParts third = rig.Unit("Third", {1, 0, 0.9f}, Fighter(0));
    first.unit->ammunition = 0.5f;
    // Second differs from the others in its need: the test relies on its half-empty tank and not
    // on its ammunition.
    second.unit->ammunition = 0.95f;
    auto& tank = second.object->AddComponent<FuelUnit>();
    tank.fuel = 0.5f;
    // Linked by hand, because the tank is added after the unit was made.
    second.unit->fuel = &tank;
    third.unit->ammunition = 0.5f;

    rig.engine.Step();  // the source starts enabled and delivers at once
    EXPECT_EQ(first.unit->GetAmmo(), first.unit->GetStats()->GetMaxAmmunition());
    EXPECT_EQ(second.unit->GetAmmo(), 0.95f);
    EXPECT_EQ(truckParts.radio->Count("area supply"), 1);
    // Ends at frame 20, one short of the interval after the first delivery, so the tank must be
    // untouched.
    for (int i = 0; i < 19; ++i) rig.engine.Step();
    EXPECT_EQ(tank.GetFuel(), 0.5f);
    rig.engine.Step();
    EXPECT_EQ(tank.GetFuel(), 1.0f) << "low fuel is a need of its own";
    EXPECT_EQ(third.unit->GetAmmo(), 0.5f);
    EXPECT_EQ(enemy.unit->GetAmmo(), 0.1f);
    EXPECT_EQ(truckParts.unit->GetAmmo(), 0.1f);
    // One unit is served per interval: First in frame 1, Second in frame 21 and Third in frame 41.
    for (int i = 0; i < 20; ++i) rig.engine.Step();
    EXPECT_EQ(third.unit->GetAmmo(), third.unit->GetStats()->GetMaxAmmunition());
    EXPECT_EQ(truckParts.radio->Count("area supply"), 3);
    // Two more intervals pass. The count stays at 3, one report for each unit actually served.
    for (int i = 0; i < 40; ++i) rig.engine.Step();
    EXPECT_EQ(truckParts.radio->Count("area supply"), 3) << "nobody left in need: nothing to report";
}

TEST(SupplyBaseRecord, RoundTripsWithoutCountingAClientTwice) {
    Base b;
    Client one = MakeClient(b.rig, "One", {0.1f, 0, 1});
    Client two = MakeClient(b.rig, "Two", {0.15f, 0, 1});
    one.parts.unit->unitId = 4;
    two.parts.unit->unitId = 9;
    // Runs the engine without the base's tick, so no search fills the list that the next line sets
    // by hand.
    b.rig.engine.Step();
    b.base->clients = {two.client, one.client};
    const SupplyBaseRecord record = b.base->SaveState();
    // The ids follow the order of the client list, Two before One.
    EXPECT_EQ(record, (SupplyBaseRecord{0, true, {9, 4}}));

    // Onto the same base (it lists both already) and onto a fresh one; an unknown id is skipped.
    SupplyBaseRecord restored = record;
    restored.enabled = false;
    // No unit has this id, so it must be passed over without leaving an empty entry.
    restored.clientIds.push_back(77);
    SceneRegistry& registry = engine::GameObject::Create("Registry").AddComponent<SceneRegistry>();
    SceneRegistry::instance = &registry;
    // The restore turns saved ids back into units through the registry, so it has to be filled
    // before RestoreState.
    registry.units = {one.parts.unit, two.parts.unit};
    b.base->RestoreState(restored);
    EXPECT_FALSE(b.base->baseEnabled);
    EXPECT_EQ(b.base->clients.size(), 2u);
    SupplyBase& fresh = engine::GameObject::Create("Fresh").AddComponent<SupplyBase>();
    // The fresh base already lists One. Its entry keeps its place, id 9 adds Two behind it and id
    // 4 adds nothing, which gives One, Two although the record says 9, 4.
    fresh.clients = {one.client};
    fresh.RestoreState(restored);
    ASSERT_EQ(fresh.clients.size(), 2u);
    EXPECT_EQ(fresh.clients[0].get(), one.client);
    EXPECT_EQ(fresh.clients[1].get(), two.client);
}

}  // namespace
}  // namespace game
