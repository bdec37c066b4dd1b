// The unit's module list: collected at spawn in tick order whatever the components' order, and
// open to a module type the unit does not know, which ticks and keeps its state through a save
// with nothing but its own registration.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "mission/world_snapshot.h"
#include "mission/unit_status.h"
#include "platform/core/type_registry.h"
#include "platform/io/object_serializer.h"
#include "tests/units/unit_rig.h"
#include "units/base_client_unit.h"
#include "units/mine_target.h"
#include "units/supply_source_unit.h"
#include "units/transport_unit.h"

namespace game::testing {
namespace {

// A number and a text, so that the save tests carry more than one kind of value through a module
// record.
struct BeaconRecord {
    int pings = 0;
    std::string label;
    ENGINE_RECORD(BeaconRecord, pings, label)
};

// A module of a type the unit has no slot for: its state goes into the status under its name.
class Beacon : public UnitModule {
public:
    BeaconRecord state;
    int ticks = 0;
    UnitController* setUpWith = nullptr;

    void SetUp(UnitController& unit) override { setUpWith = &unit; }
    void Tick() override { ++ticks; }
    // Capture and apply must use the same name, since it is the key under which the status holds
    // the record.
    void CaptureStatus(UnitStatus& status) const override { status.SetModuleRecord("Beacon", state); }
    void ApplyStatus(const UnitStatus& status) override { status.ReadModuleRecord("Beacon", state); }
};

// Another one that chooses its place among the built-in modules.
class EarlyModule : public UnitModule {
public:
    // The value falls between the tick orders of TransportUnit and BaseClientUnit, which is where
    // the list test expects this module.
    int TickOrder() const override { return 350; }
    void SetUp(UnitController&) override {}
};

// The registry is shared by the whole process and several tests call this, so the type is
// registered only the first time. The component is then added through its registry entry, as for a
// type known by name alone; the cast holds because that name was registered for Beacon.
Beacon& AddBeacon(engine::GameObject& object) {
    engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    if (!registry.FindComponent("Beacon")) registry.RegisterComponent<Beacon>("Beacon");
    return static_cast<Beacon&>(registry.FindComponent("Beacon")->add(object));
}

std::vector<std::string> TypesOf(const std::vector<engine::Ref<UnitModule>>& modules) {
    std::vector<std::string> names;
    // The dereferenced module is polymorphic, so typeid gives its actual class and not UnitModule.
    for (const auto& m : modules) names.push_back(typeid(*m.get()).name());
    return names;
}

// The same six components are added forwards and backwards, and both runs must give one list. The
// radio and the body come with the rig's unit, which makes eight entries. Beacon sets no tick
// order of its own and comes last by the inherited one.
TEST(UnitModuleList, IsInTickOrderWhateverTheComponentOrder) {
    using Add = void (*)(engine::GameObject&);
    const std::vector<Add> adds{
        [](engine::GameObject& o) { AddBeacon(o); },
        [](engine::GameObject& o) { o.AddComponent<SupplySourceUnit>(); },
        [](engine::GameObject& o) { o.AddComponent<MineTarget>(); },
        [](engine::GameObject& o) { o.AddComponent<EarlyModule>(); },
        [](engine::GameObject& o) { o.AddComponent<TransportUnit>(); },
        [](engine::GameObject& o) { o.AddComponent<BaseClientUnit>(); },
    };
    const std::vector<std::string> expected{
        typeid(TransportUnit).name(), typeid(EarlyModule).name(), typeid(BaseClientUnit).name(),
        typeid(SupplySourceUnit).name(), typeid(MineTarget).name(), typeid(RecordingRadio).name(),
        typeid(UnitBody).name(), typeid(Beacon).name()};
    for (const bool reversed : {false, true}) {
        UnitRig rig;
        // The last argument leaves the unit unspawned. The modules are collected at spawn, so the
        // components have to be on the object before Spawn is called below.
        UnitParts p = rig.MakeUnit("Alpha", {1.0f, 0, 1.0f}, nullptr, false);
        // When reversed, the index is mirrored: with six entries, i = 0 takes entry 5 and i = 5
        // takes entry 0.
        for (std::size_t i = 0; i < adds.size(); ++i) adds[reversed ? adds.size() - 1 - i : i](*p.object);
        p.unit->Spawn();
        EXPECT_EQ(TypesOf(p.unit->Modules()), expected) << (reversed ? "reversed" : "in order");

        Beacon& beacon = *p.object->GetComponent<Beacon>();
        EXPECT_EQ(beacon.setUpWith, p.unit) << "a module of another type is set up at spawn";
        p.unit->FrameUpdate();
        EXPECT_EQ(beacon.ticks, 1) << "and ticked with the others";
    }
}

// The list has to follow the slots without another spawn. The emptied radio slot drops out, and
// the supply source takes its place by tick order, ahead of the body, although it was added last.
TEST(UnitModuleList, FollowsASlotSetOrEmptiedAfterSpawn) {
    UnitRig rig;
    UnitParts p = rig.MakeUnit("Alpha", {1.0f, 0, 1.0f});
    ASSERT_EQ(p.unit->Modules().size(), 2u) << "the radio and the body";
    p.unit->radio = nullptr;
    SupplySourceUnit& supply = p.object->AddComponent<SupplySourceUnit>();
    p.unit->supplySource = &supply;
    EXPECT_EQ(TypesOf(p.unit->Modules()),
              (std::vector<std::string>{typeid(SupplySourceUnit).name(), typeid(UnitBody).name()}));
}

// Through the snapshot's saved bytes and back, as a save game carries it.
UnitStatus ThroughSavedBytes(const UnitStatus& status) {
    WorldSnapshot snapshot;
    snapshot.unitStatuses.push_back(status);
    const auto bytes = engine::ObjectSerializer::ToBytes(snapshot);
    auto back = engine::ObjectSerializer::FromBytes<WorldSnapshot>(bytes, "test snapshot");
    EXPECT_TRUE(back.ok()) << back.error();
    // A failed read yields an empty status instead of touching a missing value, so the caller's
    // own expectations fail too and the test run goes on.
    return back.ok() && back->unitStatuses.size() == 1 ? back->unitStatuses[0] : UnitStatus{};
}

// Two separate units are used, and the second beacon still has its defaults when the status is
// applied. The 3 and the label can therefore only have come out of the saved bytes.
TEST(UnitModuleList, AModuleOfAnotherTypeKeepsItsStateThroughASave) {
    UnitRig rig;
    UnitParts a = rig.MakeUnit("A", {1.0f, 0, 1.0f}, nullptr, false);
    Beacon& saved = AddBeacon(*a.object);
    a.unit->Spawn();
    // Set after the spawn and before the capture, so the status has to take the module's live
    // state.
    saved.state = {3, "north ridge"};
    const UnitStatus status = a.unit->CaptureStatus();

    UnitParts b = rig.MakeUnit("B", {2.0f, 0, 1.0f}, nullptr, false);
    Beacon& restored = AddBeacon(*b.object);
    b.unit->Spawn();
    b.unit->ApplyStatus(ThroughSavedBytes(status));
    EXPECT_EQ(restored.state.pings, 3);
    EXPECT_EQ(restored.state.label, "north ridge");

    // Through the keyed form too.
    UnitStatus keyed;
    engine::record::Read(engine::record::Write(status), keyed, "status");
    EXPECT_EQ(keyed.moduleRecords, status.moduleRecords);
}

// Module records are an optional extra value at the end of a row. A row without them is exactly as
// long as the field list and must read back as a status with none; a row with them is one value
// longer.
TEST(UnitModuleList, AStatusWithoutOtherModulesKeepsTheRowLayoutAndOldRowsReadWithNone) {
    UnitStatus plain;
    plain.unitId = 4;
    int fields = 0;
    // The fields are counted by visiting them, so the expected row length grows with the status
    // and needs no number here.
    UnitStatus::VisitFields(plain, [&](const char*, const auto&) { ++fields; });
    const engine::OrderedJson rows = UnitStatus::WriteRows({plain});
    ASSERT_EQ(rows.at(0).size(), static_cast<std::size_t>(fields)) << "no extra value without module records";
    const std::vector<UnitStatus> back = UnitStatus::ReadRows(rows, "rows");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], plain);
    EXPECT_TRUE(back[0].moduleRecords.empty());

    UnitStatus carrying = plain;
    carrying.SetModuleRecord("Beacon", BeaconRecord{1, "x"});
    const engine::OrderedJson longer = UnitStatus::WriteRows({carrying});
    EXPECT_EQ(longer.at(0).size(), static_cast<std::size_t>(fields) + 1);
    EXPECT_EQ(UnitStatus::ReadRows(longer, "rows").at(0), carrying);
}

}  // namespace
}  // namespace game::testing
