/*
 * Tests how a transporter takes passengers on board, carries them and sets them down, in a rig
 * with one carrier and passengers made on demand. An order comes from the carrier (SetCarryState),
 * from a passenger (SetPickupRequest), from a preset passenger or from EmbarkAtStart; the first
 * two start a timer that runs out in later frames. The results are read from the cargo list, the
 * passenger's carried and held flags and the radio reports. Units are ticked through the static
 * SceneRegistry instance, which must exist before the first unit is finished and is cleared when
 * the rig goes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mission/scene_registry.h"
#include "mission/unit_event_trigger.h"
#include "platform/physics/collider.h"
#include "tests/units/unit_rig.h"
#include "units/embark_at_start.h"
#include "units/heli_unit.h"
#include "units/transport_unit.h"
#include "units/transport_unit_stats.h"
#include "units/transportable.h"

namespace game {
namespace {

using engine::Vector3;
using testing::UnitParts;
using testing::UnitRig;

// A transporter of side 1 at (1, 0, 1): capacity 1, load range 150 map units (0.015 world
// units), loading 2 and unloading 3 game seconds (frames in the rig). Passengers are side 1,
// cargo type 0, within range unless told otherwise.
class TransportRig : public UnitRig {
public:
    explicit TransportRig(bool helicopter = false) {
        // The registry comes first because Finish registers the carrier with it, and
        // RestoreTransporter later finds the carrier by its id.
        registry = &engine::GameObject::Create("Registry").AddComponent<SceneRegistry>();
        SceneRegistry::instance = registry;
        auto view = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
        view->unitStats->side = 1;
        view->transportStats = std::make_shared<TransportUnitStats>();
        // A transfer ends on the frame after its time has run down: 2 seconds of loading end on
        // the third frame, 3 seconds of unloading on the fourth.
        view->transportStats->loadTime = 2.0f;
        view->transportStats->unloadTime = 3.0f;
        carrier = MakeUnit("Carrier", {1, 0, 1}, view, false);
        transport = &carrier.object->AddComponent<TransportUnit>();
        transport->onTransferStart.AddListener([this] { ++transfers; });
        if (helicopter) {
            heli = &carrier.object->AddComponent<HeliUnit>();
            heli->stats = std::make_shared<HeliUnitStats>();
            heli->stats->applyInitialState = false;
        }
        // The modules are added before this call, since Finish spawns the unit. The carrier gets
        // id 10 and passengers count up from 21, so the ids never meet.
        Finish(carrier, 10);
    }
    // The static pointer must not outlive the rig, or the next test would start with a registry
    // that belongs to this one.
    ~TransportRig() { SceneRegistry::instance = nullptr; }

    // The default place is 0.005 from the carrier, well inside the load range of 0.015. Side and
    // cargo type are set in the data before the unit is spawned.
    UnitParts Passenger(const std::string& name, Vector3 at = {1.005f, 0, 1}, int side = 1, int cargoType = 0) {
        auto view = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
        view->unitStats->side = side;
        UnitParts p = MakeUnit(name, at, view, false);
        auto& module = p.object->AddComponent<Transportable>();
        module.stats = std::make_shared<TransportableStats>();
        module.stats->cargoTypeId = cargoType;
        p.object->AddComponent<UnitEventTrigger>();
        Finish(p, ++lastId);
        return p;
    }
    void Finish(UnitParts& p, int id) {
        p.object->AddComponent<engine::SphereCollider>().radius = 0.001f;
        p.unit->SetId(id);
        p.unit->Spawn();
        // The registry ticks its units itself.
        registry->RegisterUnit(*p.unit);
        // Takes the last unit off the driver's list so that it isn't ticked twice. This relies on
        // the unit being the newest one, so Finish must run before another unit is made.
        driver->units.pop_back();
    }
    // Returns the carrier's whole report list since the rig was built, which lets a test check
    // that nothing else was said.
    std::vector<std::string>& Said() { return carrier.radio->reports; }

    SceneRegistry* registry = nullptr;
    UnitParts carrier;
    TransportUnit* transport = nullptr;
    // Stays null unless the rig was built with a helicopter.
    HeliUnit* heli = nullptr;
    int transfers = 0;
    int lastId = 20;
};

bool Held(const UnitParts& p) { return p.unit->IsBodyHeld(); }
// Needs a unit with a Transportable module, so it is for passengers and not for the carrier.
bool Carried(const UnitParts& p) { return p.unit->GetTransportable()->IsCarried(); }

TEST(Transport, StartLoadingTakesTheFirstFittingUnitOrSaysWhyNot) {
    // Each case changes one thing about a passenger that would otherwise be loaded. The last one
    // moves it to 0.02 from the carrier, just past the range of 0.015.
    const struct {
        const char* name;
        bool helicopter;
        std::function<void(TransportRig&, UnitParts&)> setUp;
        const char* report;
    } cases[] = {
        {"a fitting unit", false, [](TransportRig&, UnitParts&) {}, "loading"},
        {"a helicopter in flight that may land lands first", true, [](TransportRig& r, UnitParts&) { r.heli->TakeOff(); },
         "loading"},
        {"one that may not land", true,
         [](TransportRig& r, UnitParts&) {
             // It has to be in the air for the block to matter. The refusal must leave it there,
             // which the flight state check at the end of the loop confirms.
             r.heli->TakeOff();
             r.heli->SetLandingBlocked(true);
         },
         "transport unable"},
        {"full", false, [](TransportRig& r, UnitParts&) { r.transport->cargo.emplace_back(r.Passenger("On board").unit); },
         "cargo full"},
        {"another side", false, [](TransportRig& r, UnitParts& p) { p.object->SetActive(false), p = r.Passenger("Enemy", {1.005f, 0, 1}, 0); },
         "transport unable"},
        {"another cargo type", false,
         [](TransportRig& r, UnitParts& p) { p.object->SetActive(false), p = r.Passenger("Heavy", {1.005f, 0, 1}, 1, 2); },
         "transport unable"},
        {"held", false, [](TransportRig&, UnitParts& p) { p.unitBody->SetHeld(true); }, "transport unable"},
        {"carried", false, [](TransportRig&, UnitParts& p) { p.unit->GetTransportable()->SetCarried(true); },
         "transport unable"},
        {"not accepting transport", false,
         [](TransportRig&, UnitParts& p) { p.unit->GetTransportable()->SetAcceptsTransport(false); }, "transport unable"},
        {"out of range", false, [](TransportRig&, UnitParts& p) { p.unit->SetPosition(1.02f, 0, 1); },
         "transport unable"},
    };
    for (const auto& c : cases) {
        TransportRig rig(c.helicopter);
        // The cases with another side or cargo type deactivate this passenger and put a new one
        // into p; otherwise the fitting unit would still be there to be loaded.
        UnitParts p = rig.Passenger("Rifles");
        c.setUp(rig, p);
        // Value 0 orders loading and value 1 unloading.
        rig.transport->SetCarryState(0);
        // Compares the complete list, so a second report would fail the case as well as a wrong
        // one.
        EXPECT_EQ(rig.Said(), std::vector<std::string>{c.report}) << c.name;
        const bool loads = std::string(c.report) == "loading";
        EXPECT_EQ(rig.transport->IsLoading(), loads) << c.name;
        // The transfer event fires when a load starts and not for a refused order.
        EXPECT_EQ(rig.transfers, loads ? 1 : 0) << c.name;
        if (loads) {
            EXPECT_EQ(rig.transport->candidate.get(), p.unit) << c.name;
        }
        if (c.helicopter) {
            EXPECT_EQ(rig.heli->GetFlightState(), loads ? FlightState::Landed : FlightState::Airborne) << c.name;
        }
    }
}

TEST(Transport, ALoadOfTimeZeroEndsOnTheNextFrameAndThePassengerRidesAlong) {
    TransportRig rig;
    rig.carrier.unit->GetStats()->transportStats->loadTime = 0.0f;
    UnitParts p = rig.Passenger("Rifles");
    bool pickedUp = false;
    p.unit->GetEventTrigger()->onPickedUp.AddListener([&] { pickedUp = true; });
    // Even with a time of zero the order itself boards nobody: the cargo fills in the carrier's
    // next frame, so callers can't count on a passenger right after the call.
    rig.transport->SetCarryState(0);
    EXPECT_TRUE(rig.transport->GetCargo().empty());
    rig.engine.Step();
    ASSERT_EQ(rig.transport->GetCargo().size(), 1u);
    EXPECT_TRUE(Carried(p));
    EXPECT_TRUE(Held(p));
    EXPECT_EQ(p.unit->GetTransportable()->GetTransporter(), rig.transport);
    EXPECT_EQ(rig.Said().back(), "loaded");
    EXPECT_TRUE(pickedUp);

    // Only the carrier is moved here. The passenger follows in the next frame, to exactly the same
    // point.
    rig.carrier.unit->SetPosition(2, 0, 2);
    rig.engine.Step();
    EXPECT_EQ(p.unit->Position(), (Vector3{2, 0, 2})) << "placed at the transporter every frame";
    rig.transport->SetCarryState(0);
    EXPECT_EQ(rig.Said().back(), "cargo full");
}

TEST(Transport, AHeldPassengerOutOfRangeAtTheEndIsLetGo) {
    TransportRig rig;
    UnitParts p = rig.Passenger("Rifles");
    // The passenger asks for the pickup itself. It is then held at once, before the load is done,
    // so each way out of the load must release it again.
    p.unit->GetTransportable()->SetPickupRequest(0);
    EXPECT_EQ(p.radio->reports, std::vector<std::string>{"pickup coming"});
    EXPECT_TRUE(Held(p)) << "held while the transporter loads";
    // Range is checked again when the time is up. The passenger is now 0.5 away, far beyond 0.015,
    // and four frames are one more than the load needs.
    p.unit->SetPosition(1.5f, 0, 1);
    rig.engine.Step(4);
    EXPECT_FALSE(rig.transport->IsLoading());
    EXPECT_TRUE(rig.transport->GetCargo().empty());
    EXPECT_EQ(rig.transport->candidate.get(), nullptr);
    EXPECT_FALSE(Carried(p));
    EXPECT_FALSE(Held(p)) << "free to move again";
    EXPECT_EQ(rig.Said(), std::vector<std::string>{}) << "cancelled without a report";
}

TEST(Transport, ASecondLoadReplacesTheFirstAndLetsTheEarlierRequesterGo) {
    TransportRig rig;
    UnitParts first = rig.Passenger("First");
    // Stands 0.005 on the other side of the carrier, so both are equally near and distance can't
    // decide who boards.
    UnitParts second = rig.Passenger("Second", {0.995f, 0, 1});
    first.unit->GetTransportable()->SetPickupRequest(0);
    rig.engine.Step();
    second.unit->GetTransportable()->SetPickupRequest(0);
    EXPECT_FALSE(Held(first)) << "its load will not happen";
    EXPECT_TRUE(Held(second));
    // Three frames have now passed since the first request, enough to finish a load of 2 seconds.
    // The cargo is still empty because the second request set the timer back.
    rig.engine.Step(2);
    EXPECT_EQ(rig.transport->GetCargo().size(), 0u) << "the timer started again";
    rig.engine.Step();
    ASSERT_EQ(rig.transport->GetCargo().size(), 1u);
    EXPECT_EQ(rig.transport->GetCargo()[0].get(), second.unit) << "only the last candidate boards";
    EXPECT_FALSE(Carried(first));
    // Both starts count as transfers, though only one ends with a passenger on board.
    EXPECT_EQ(rig.transfers, 2);
}

TEST(Transport, UnloadingSetsTheWholeCargoDownAfterItsTime) {
    TransportRig rig(true);
    UnitParts p = rig.Passenger("Rifles");
    bool setDown = false;
    p.unit->GetEventTrigger()->onSetDown.AddListener([&] { setDown = true; });
    rig.transport->SetCarryState(1);
    EXPECT_EQ(rig.Said().back(), "transport unable") << "nothing on board";
    // With no preset passenger the call does nothing. Once one is set, the second call boards it
    // at once, without a timer or a frame.
    rig.transport->LoadPresetPassenger();
    rig.transport->presetPassenger = p.unit;
    rig.transport->LoadPresetPassenger();
    ASSERT_TRUE(Carried(p));

    rig.heli->TakeOff();
    // A helicopter in the air must land to unload, so a blocked landing makes StartUnloading
    // return false; with the block gone the same call lands it.
    rig.heli->SetLandingBlocked(true);
    EXPECT_FALSE(rig.transport->StartUnloading()) << "may not land here";
    rig.heli->SetLandingBlocked(false);
    EXPECT_TRUE(rig.transport->StartUnloading());
    EXPECT_EQ(rig.heli->GetFlightState(), FlightState::Landed);
    EXPECT_EQ(rig.Said().back(), "unloading");
    // The unload time is 3, so the passenger is still on board after three frames and leaves in
    // the fourth.
    rig.engine.Step(3);
    EXPECT_TRUE(Carried(p));
    rig.engine.Step();
    EXPECT_EQ(rig.Said().back(), "unloaded");
    EXPECT_TRUE(rig.transport->GetCargo().empty());
    // Setting down has to undo the whole carry: the carried flag, the hold on the body and the
    // link to the transporter. A leftover hold would keep the unit from moving.
    EXPECT_FALSE(Carried(p));
    EXPECT_FALSE(Held(p));
    EXPECT_EQ(p.unit->GetTransportable()->GetTransporter(), nullptr);
    EXPECT_TRUE(setDown);
}

TEST(Transport, ADropRequestUnloadsOnlyForAPassengerOnBoard) {
    TransportRig rig;
    UnitParts aboard = rig.Passenger("Aboard");
    UnitParts outside = rig.Passenger("Outside");
    rig.transport->presetPassenger = aboard.unit;
    rig.transport->LoadPresetPassenger();
    // This passenger points at the transporter but isn't in its cargo. The link alone must not be
    // enough, or a unit outside could make the carrier unload others.
    outside.unit->GetTransportable()->SetTransporter(rig.transport);
    outside.unit->GetTransportable()->SetPickupRequest(1);
    EXPECT_EQ(outside.radio->reports.back(), "no transport");
    EXPECT_FALSE(rig.transport->IsUnloading());
    aboard.unit->GetTransportable()->SetPickupRequest(1);
    EXPECT_EQ(aboard.radio->reports.back(), "setting down");
    EXPECT_TRUE(rig.transport->IsUnloading());

    aboard.unit->GetTransportable()->SetAcceptsTransport(false);
    aboard.unit->GetTransportable()->SetPickupRequest(0);
    EXPECT_EQ(aboard.radio->reports.back(), "no transport") << "refused outright";
}

TEST(Transport, HitsReachThePassengersAndIdsTieThemTogether) {
    TransportRig rig;
    UnitParts p = rig.Passenger("Rifles");
    rig.transport->presetPassenger = p.unit;
    rig.transport->LoadPresetPassenger();
    const int before = p.unit->GetMembers();
    // The hit is aimed at the carrier, yet the passenger loses one member too.
    rig.carrier.unit->Hit(nullptr, true);
    EXPECT_EQ(p.unit->GetMembers(), before - 1);

    Transportable& module = *p.unit->GetTransportable();
    EXPECT_EQ(module.GetTransporterId(), 10);
    // Clearing the carry drops the link, and the id then reads 0, which stands for no transporter.
    // RestoreTransporter rebuilds the link from the id alone, as loading a stored state would
    // need.
    module.ClearCarry();
    EXPECT_EQ(module.GetTransporterId(), 0);
    module.RestoreTransporter(10);
    EXPECT_EQ(module.GetTransporter(), rig.transport);
    module.RestoreTransporter(99);
    EXPECT_EQ(module.GetTransporter(), rig.transport) << "an unknown id changes nothing";
}

TEST(Transport, AnOutOfPlayTransporterTakesNobody) {
    TransportRig rig;
    UnitParts p = rig.Passenger("Rifles");
    // The request is refused before anything is reserved: the passenger hears "no transport" and
    // isn't left held for a carrier that will not load it.
    rig.carrier.unit->SetOutOfPlay(true);
    p.unit->GetTransportable()->SetPickupRequest(0);
    EXPECT_EQ(p.radio->reports, std::vector<std::string>{"no transport"});
    EXPECT_FALSE(Held(p));
}

TEST(Transport, EmbarkAtStartBoardsAndWithBothFlagsTakesOffAgain) {
    for (bool disembark : {false, true}) {
        TransportRig rig;
        UnitParts p = rig.Passenger("Rifles");
        engine::GameObject& go = engine::GameObject::Create("Embark");
        // The object stays inactive while its fields are filled in, so the component can't run
        // with an empty transporter or passenger; SetActive(true) then lets it start.
        go.SetActive(false);
        auto& embark = go.AddComponent<EmbarkAtStart>();
        embark.embark = true;
        embark.disembark = disembark;
        embark.transporter = rig.transport;
        embark.passenger = p.unit->GetTransportable();
        go.SetActive(true);
        rig.engine.Step();
        // With embark alone the passenger stays on board; with both flags the cargo is empty again
        // after the same single frame, so neither the load time nor the unload time is waited for.
        EXPECT_EQ(rig.transport->GetCargo().size(), disembark ? 0u : 1u);
        EXPECT_EQ(Carried(p), !disembark);
        EXPECT_EQ(rig.carrier.radio->Count("loaded"), 0) << "no report";
    }
}

}  // namespace
}  // namespace game
