// The helicopter module: the radio's guarded change of the flight state, the landing rule in its
// order, what each state does to the unit, and one asset file flown by two helicopters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/asset.h"
#include "platform/core/type_registry.h"
#include "tests/support/temp_dir.h"
#include "tests/units/combat_rig.h"
#include "units/fuel_unit.h"
#include "units/heli_unit.h"
#include "units/register_types.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using testing::CombatRig;
using testing::Fighter;
using testing::UnitParts;

// 0.25 has an exact float value, so the cases exactly on the limit and one float step below it are
// not blurred by rounding.
constexpr float kTakeOffMinimum = 0.25f;

// A side-0 helicopter with a fuel module and a radio whose take-off minimum is 0.25; it starts
// landed (the module's start runs in the first frame).
struct Heli {
    // Declared first, so it is built before the members below and destroyed after them; the raw
    // pointers among them refer to objects made in this rig.
    CombatRig rig;
    std::shared_ptr<HeliUnitStats> asset = std::make_shared<HeliUnitStats>();
    UnitParts parts;
    HeliUnit* heli = nullptr;
    FuelUnit* fuel = nullptr;

    // The order matters: tune edits the asset before the unit exists, and the stats, the fuel
    // module and the radio's thresholds are all in place before the first frame runs the module's
    // start. Anything a test changes later acts on a helicopter that has already started.
    explicit Heli(const std::function<void(HeliUnitStats&)>& tune = {}) {
        if (tune) tune(*asset);
        std::tie(parts, heli) = rig.UnitWith<HeliUnit>("Heli", {1, 0, 1}, Fighter(0), [this](HeliUnit& h) {
            h.stats = asset;
            fuel = &h.gameObject().AddComponent<FuelUnit>();
            fuel->stats = std::make_shared<FuelUnitStats>();
        });
        parts.radio->SetThresholds(0.2f, kTakeOffMinimum);
        rig.engine.Step();
    }
};

// Each row gets a fresh helicopter and asks once for a state. The row gives whether the change
// happens and whether an error is logged: a missing module is an error, while a refusal by combat,
// block, low fuel or an unchanged state is silent.
TEST(HeliFlightState, TheGuardedChangeRefusesInItsOrder) {
    struct Case {
        const char* name;
        std::function<void(Heli&)> setup;
        FlightState asked;
        bool changed;
        const char* error;  // a word of the error line, or null for none
    };
    // The landing rows need this first: a landed helicopter asked to land is refused as already
    // being in that state, so the rule under test would not show.
    const auto airborne = [](Heli& h) { h.heli->TakeOff(); };
    const Case cases[] = {
        {"the state it is in", {}, FlightState::Landed, false, nullptr},
        {"no fuel module", [](Heli& h) { h.parts.unit->fuel = nullptr; }, FlightState::Airborne, false, "fuel module"},
        {"no radio", [](Heli& h) { h.parts.unit->radio = nullptr; }, FlightState::Airborne, false, "radio"},
        {"landing refused in combat",
         [&](Heli& h) {
             airborne(h);
             h.parts.unit->SetCombatState(CombatState::FiredAt);
         },
         FlightState::Landed, false, nullptr},
        {"landing blocked",
         [&](Heli& h) {
             airborne(h);
             h.heli->SetLandingBlocked(true);
         },
         FlightState::Landed, false, nullptr},
        {"landing allowed", airborne, FlightState::Landed, true, nullptr},
        {"fuel exactly at the take-off minimum", [](Heli& h) { h.fuel->fuel = kTakeOffMinimum; }, FlightState::Airborne,
         true, nullptr},
        {"fuel just below the take-off minimum",
         [](Heli& h) { h.fuel->fuel = std::nextafter(kTakeOffMinimum, 0.0f); }, FlightState::Airborne, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heli h;
        ASSERT_EQ(h.heli->GetFlightState(), FlightState::Landed);
        // An empty std::function tests false, and calling it would throw, so rows without a setup
        // are skipped here.
        if (c.setup) c.setup(h);
        // Read after the setup, which may have taken off: a refused landing has to leave Airborne,
        // not the Landed state the fixture started with.
        const FlightState before = h.heli->GetFlightState();
        // Drops whatever the start and the setup logged, so the error checks below see only this
        // request.
        h.rig.log.Clear();
        EXPECT_EQ(h.heli->SetFlightState(c.asked), c.changed);
        // The request is remembered even when refused. With the landing blocked, the requested
        // state is Landed while the flight state stays Airborne.
        EXPECT_EQ(h.heli->GetRequestedState(), c.asked);
        EXPECT_EQ(h.heli->GetFlightState(), c.changed ? c.asked : before);
        // Checked both ways: a row with a null error fails if any error line at all appears.
        EXPECT_EQ(h.rig.log.Has(engine::LogLevel::Error), c.error != nullptr);
        if (c.error) {
            EXPECT_TRUE(h.rig.log.Has(engine::LogLevel::Error, {c.error}));
        }
    }
}

// The stats of a row are tuned before the first frame and the unit's situation is set after it;
// CanLand is then asked directly, without changing the flight state.
TEST(HeliLanding, CanLandTestsCombatThenTheBlockThenTheTerrain) {
    struct Case {
        const char* name;
        std::function<void(HeliUnitStats&)> tune;
        std::function<void(Heli&)> setup;
        bool canLand;
    };
    const auto busy = [](Heli& h) { h.parts.unit->SetCombatState(CombatState::Engaging); };
    // Builds a tune function that holds its own copy of the list, so it stays valid in the table
    // after this call has returned.
    const auto restrictTo = [](std::vector<std::string> terrains) {
        return [terrains](HeliUnitStats& s) {
            s.restrictLandingTerrain = true;
            s.landingTerrains = terrains;
        };
    };
    const auto onOpen = [](Heli& h) { h.parts.unitBody->SetTerrainTagName("Open"); };
    // The terrain rule applies only with the restriction on, and a unit without a body passes it
    // even when restricted to Forest.
    const Case cases[] = {
        {"out of combat, anywhere", {}, {}, true},
        {"in combat", {}, busy, false},
        {"in combat, may land while busy", [](HeliUnitStats& s) { s.mayLandWhileBusy = true; }, busy, true},
        {"blocked", {}, [](Heli& h) { h.heli->SetLandingBlocked(true); }, false},
        {"the list unused without the restriction", [](HeliUnitStats& s) { s.landingTerrains = {"Forest"}; }, onOpen, true},
        {"on a listed terrain", restrictTo({"Forest", "Open"}), onOpen, true},
        {"on an unlisted terrain", restrictTo({"Forest"}), onOpen, false},
        {"a listed terrain the map lacks", restrictTo({"Swamp"}), onOpen, false},
        {"off the graph, nothing listed stands for it", restrictTo({""}), [](Heli& h) { h.parts.unitBody->SetTerrainTagName(""); },
         false},
        {"without a body", restrictTo({"Forest"}), [](Heli& h) { h.parts.unit->unitBody = nullptr; }, true},
        {"in combat before the terrain", [](HeliUnitStats& s) {
             // Open is listed and the unit stands on it, so the terrain would allow the landing
             // and only combat can refuse it.
             s.restrictLandingTerrain = true;
             s.landingTerrains = {"Open"};
         },
         [&](Heli& h) {
             onOpen(h);
             busy(h);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heli h(c.tune);
        if (c.setup) c.setup(h);
        EXPECT_EQ(h.heli->CanLand(), c.canLand);
    }
}

// Takes off, lands, then sets the state raw, comparing the unit with the helicopter's stats after
// the first two. The counters tell how often a state was applied, not just which one holds at the
// end.
TEST(HeliState, EachStateSetsTheBodyTheRangesTheCombatValuesAndItsEvent) {
    Heli h;
    int landed = 0;
    int airborne = 0;
    // The listeners are added after the fixture's first frame, so the landed state set at the
    // start is not counted.
    h.heli->onLanded.AddListener([&] { ++landed; });
    h.heli->onAirborne.AddListener([&] { ++airborne; });
    // Taken from the module rather than from the fixture's asset, because a module may fly on its
    // own clone of the asset it was given.
    const HeliUnitStats& s = *h.heli->stats;
    UnitController& unit = *h.parts.unit;

    h.heli->TakeOff();
    EXPECT_FALSE(h.parts.unitBody->landed);
    EXPECT_EQ(unit.sightRangeOverride, s.airborneSightRange);
    EXPECT_EQ(unit.weaponRangeOverride, s.airborneWeaponRange);
    EXPECT_EQ(unit.fireRangeOverride, s.airborneFireRange);
    // Firepower and protection are read through the unit's stats view, which has to follow the
    // helicopter's current state; the ranges above are overrides on the unit itself.
    EXPECT_EQ(unit.GetStats()->GetFirepower(), s.airborneFirepower);
    EXPECT_EQ(unit.GetStats()->GetProtection(), s.airborneProtection);
    EXPECT_EQ(airborne, 1);

    h.heli->LandNow();
    EXPECT_TRUE(h.parts.unitBody->landed);
    EXPECT_EQ(unit.sightRangeOverride, s.landedSightRange);
    EXPECT_EQ(unit.weaponRangeOverride, s.landedWeaponRange);
    EXPECT_EQ(unit.fireRangeOverride, s.landedFireRange);
    EXPECT_EQ(unit.GetStats()->GetFirepower(), s.landedFirepower);
    EXPECT_EQ(unit.GetStats()->GetProtection(), s.landedProtection);
    EXPECT_EQ(landed, 1);

    // A restored state is applied again, and any other value changes nothing.
    h.heli->SetFlightStateRaw(FlightState::Airborne);
    EXPECT_FALSE(h.parts.unitBody->landed);
    // One from the take-off and one from the raw set: restoring a state raises its event again.
    EXPECT_EQ(airborne, 2);
    h.heli->SetFlightStateRaw(static_cast<FlightState>(2));
    EXPECT_FALSE(h.parts.unitBody->landed);
    // Two airborne events and one landed make 3, so the unknown value raised neither.
    EXPECT_EQ(airborne + landed, 3);
}

// The steps build on one helicopter and one running count of landings, so their order cannot be
// changed without changing the expected numbers.
TEST(HeliState, ArrivalLandsWhereAllowedAndTwiceAtAMapPoint) {
    Heli h;
    int landed = 0;
    h.heli->onLanded.AddListener([&] { ++landed; });
    h.heli->TakeOff();
    h.parts.unit->SetCombatState(CombatState::FiredAt);
    h.heli->OnArrival();
    EXPECT_EQ(h.heli->GetFlightState(), FlightState::Airborne) << "busy helicopters stay up";

    h.parts.unit->SetCombatState(CombatState::None);
    h.heli->OnArrival();
    EXPECT_EQ(h.heli->GetFlightState(), FlightState::Landed);
    EXPECT_EQ(landed, 1) << "no landing zone here";

    // At a landing zone (a type-0 map point) with both rules on, the landing is applied twice.
    engine::GameObject& zone = engine::GameObject::Create("LZ 1", &h.rig.pointRegistry->gameObject());
    // Placed exactly where the unit stands, so the arrival happens at this point.
    zone.transform().SetPosition(h.parts.unit->Position());
    zone.AddComponent<MapPoint>().type = static_cast<MapPointType>(0);
    h.heli->TakeOff();
    h.heli->OnArrival();
    // One landing from the earlier arrival plus two from this one.
    EXPECT_EQ(landed, 3);
}

// One asset file, two helicopters: each flies on its own clone, the file's asset stays as it was
// loaded, and the units' stats views read their own helicopter.
TEST(HeliState, TwoHelicoptersOfOneAssetFileFlyOnTheirOwn) {
    CombatRig rig;
    testing_support::TempDir dir;
    rig.engine.SetDataPath(dir.str());
    // Comes before the load, since the file names its type as text and that name has to be
    // registered to become an object.
    RegisterUnitsTypes();
    dir.Write("assets/units/heli.json",
              R"({"type": "HeliUnitStats", "initialState": 1, "landedFirepower": 0.5, "airborneFirepower": 3})");
    auto asset = engine::Assets().Load<HeliUnitStats>("units/heli");
    ASSERT_TRUE(asset);
    // Both units share this one view, so any difference between their values must come from their
    // own helicopters.
    auto view = Fighter(0);
    view->heliStats = asset;
    auto withAsset = [&](HeliUnit& h) { h.stats = asset; };
    auto [a, heliA] = rig.UnitWith<HeliUnit>("Heli A", {1, 0, 1}, view, withAsset);
    auto [b, heliB] = rig.UnitWith<HeliUnit>("Heli B", {2, 0, 1}, view, withAsset);
    rig.engine.Step();
    heliA->TakeOff();

    EXPECT_EQ(heliA->GetFlightState(), FlightState::Airborne);
    EXPECT_EQ(heliB->GetFlightState(), FlightState::Landed);
    // The same view gives 3 for the one in the air and 0.5 for the one on the ground.
    EXPECT_EQ(a.unit->GetStats()->GetFirepower(), 3.0f);
    EXPECT_EQ(b.unit->GetStats()->GetFirepower(), 0.5f);
    // Helicopter B is landed while the asset still says Airborne, so the state was written to a
    // clone and not to the shared object.
    EXPECT_EQ(asset->flightState, FlightState::Airborne) << "the loaded asset keeps its file's (default) state";
    // Loading the path again returns the same object, so the clones have not replaced it in the
    // asset store.
    EXPECT_EQ(engine::Assets().Load<HeliUnitStats>("units/heli"), asset);
    EXPECT_NE(heliA->stats, asset);
    EXPECT_EQ(view->heliStats, asset) << "the shared view is not written either";
    // The view names the file's asset and each module holds a clone of it; that difference must
    // not count as another helicopter.
    EXPECT_FALSE(rig.log.Has(engine::LogLevel::Warning, {"another helicopter asset"}));
}

// Here the view and the module are given two unrelated stats objects, unlike the clone case above.
TEST(HeliState, AViewNamingAnotherHelicopterIsWarnedAboutAndTheModuleWins) {
    CombatRig rig;
    auto own = std::make_shared<HeliUnitStats>();
    own->landedFirepower = 0.7f;
    auto view = Fighter(0);
    view->heliStats = std::make_shared<HeliUnitStats>();
    auto [p, heli] = rig.UnitWith<HeliUnit>("Heli", {1, 0, 1}, view, [&](HeliUnit& h) { h.stats = own; });
    rig.engine.Step();
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Warning, {"Heli", "another helicopter asset"}));
    // 0.7 was set only on the module's stats, so reading it through the unit shows which of the
    // two is used.
    EXPECT_EQ(p.unit->GetStats()->GetFirepower(), 0.7f);
}

}  // namespace
}  // namespace game
