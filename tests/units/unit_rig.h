// A small world for unit tests: a 20 x 20 square map grid (squares of 0.2 world units, columns
// 100..119 along +x and rows 100..119 along +z, square (c, r) centred at
// (0.1 + 0.2 (c - 100), 0, 0.1 + 0.2 (r - 100))), a pathfinding grid over it, a few map points,
// the mission clock, and units built in code with a recording radio operator. A driver calls
// the units' FrameUpdate every frame, before the agents move, as the scene registry does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "campaign/campaign_manager.h"
#include "campaign/campaign_unit_link.h"
#include "comms/radio_operator.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "mission/map_grid.h"
#include "mission/map_grid_corner.h"
#include "mission/map_point.h"
#include "mission/map_point_registry.h"
#include "mission/unit_event_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/ai_path.h"
#include "platform/nav/pathfinding_manager.h"
#include "units/qx_universal_stats_so.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"

namespace game::testing {

// A radio that counts the reports it is asked to send.
class RecordingRadio : public RadioOperator {
public:
    // Holds one text per call, in call order and with repeats kept. Nothing in this class clears
    // it, so a test that wants a fresh count must clear it or compare with an earlier count.
    std::vector<std::string> reports;
    void ReportDestinationReached() override { reports.push_back("arrived"); }
    void ReportReady() override { reports.push_back("ready"); }
    void ReportUnitDestroyed() override { reports.push_back("destroyed"); }
    void ReportUnitBroken() override { reports.push_back("broken"); }
    // The unit's object name follows the fixed words after one space, so a unit called "T1" gives
    // "target destroyed T1". Tests must look for that whole text.
    void ReportTargetDestroyed(UnitController& u) override { reports.push_back("target destroyed " + u.gameObject().name()); }
    void ReportTargetBroken(UnitController& u) override { reports.push_back("target broken " + u.gameObject().name()); }
    void RevealUnitMarker(UnitController&) override { reports.push_back("marker"); }
    // Contact reports take their name from the record's unit. A record without one still gives a
    // well-formed text, here "identified -".
    void ReportContactConfirmed(const ContactRecord& r) override { reports.push_back("identified " + Name(r)); }
    void ReportNewContact(const ContactRecord& r) override { reports.push_back("new " + Name(r)); }
    void ReportUnconfirmedContact(const ContactRecord& r) override { reports.push_back("movement " + Name(r)); }
    void ReportContactLost(const ContactRecord& r) override { reports.push_back("lost " + Name(r)); }
    void ReportUnderFire(UnitController& u) override { reports.push_back("under fire " + u.gameObject().name()); }
    void ReportFireCeased() override { reports.push_back("fire ceased"); }
    void ReportEngagement(UnitController& u) override { reports.push_back("engaging " + u.gameObject().name()); }
    void ReportMemberWounded() override { reports.push_back("wounded"); }
    void ReportMemberKilled() override { reports.push_back("killed"); }
    void ReportWoundedCritical() override { reports.push_back("critical"); }
    void ReportWoundedDied() override { reports.push_back("died of wounds"); }
    void ReportPositionRegained() override { reports.push_back("position regained"); }
    void ReportArtyReloading() override { reports.push_back("reloading"); }
    void ReportArtyTargetOutOfRange() override { reports.push_back("out of range"); }
    void ReportArtyNoAmmo() override { reports.push_back("no ammunition"); }
    void ReportUnableNow() override { reports.push_back("unable"); }
    void ReportArtyOrderAccepted() override { reports.push_back("accepted"); }
    void ReportArtyReady() override { reports.push_back("battery ready"); }
    void ReportAmmoCritical() override { reports.push_back("ammunition critical"); }
    void ReportFireMissionComplete() override { reports.push_back("mission complete"); }
    void ReportAirStrikeUnavailable() override { reports.push_back("strike unavailable"); }
    void ReportAirStrikeUnderway() override { reports.push_back("strike underway"); }
    void ReportAirStrikeOnTarget() override { reports.push_back("strike on target"); }
    void ReportAirStrikeComplete() override { reports.push_back("strike complete"); }
    void ReportOutOfFuel() override { reports.push_back("out of fuel"); }
    void ReportFuelLow() override { reports.push_back("fuel low"); }
    void ReportExhausted() override { reports.push_back("exhausted"); }
    void ReportTired() override { reports.push_back("tired"); }
    void ReportMedicalSuppliesExhausted() override { reports.push_back("supplies exhausted"); }
    void ReportTreatmentStarted() override { reports.push_back("treatment started"); }
    void ReportNoPatient() override { reports.push_back("no patient"); }
    void ReportTreatmentComplete() override { reports.push_back("treatment complete"); }
    void ReportSupplyNeeded() override { reports.push_back("supply needed"); }
    void ReportResupplied() override { reports.push_back("resupplied"); }
    void ReportAreaSupply() override { reports.push_back("area supply"); }
    // The unit type's low-supply threshold and take-off fuel minimum, as its lines asset's
    // entries give them.
    void SetThresholds(float lowSupply, float takeOffMinimum) {
        // Builds a new lines object instead of changing the one in place, so a radio never alters
        // thresholds that another holds. Anything set earlier on this radio's lines is dropped
        // with the old object. The low-supply value goes into upperThreshold and the take-off
        // minimum into lowerThreshold.
        lines = std::make_shared<OperatorLines>();
        lines->upperThreshold = std::make_shared<ConfigEntity>();
        lines->upperThreshold->defaultFloat = lowSupply;
        lines->lowerThreshold = std::make_shared<ConfigEntity>();
        lines->lowerThreshold->defaultFloat = takeOffMinimum;
    }
    // The flight and transport texts differ from their method names: ReportNoPendingOrder records
    // "flight ready" and ReportBoarded records "pickup coming". Tests have to match the text, so
    // changing one here makes their counts drop to zero.
    void ReportArcTravelUnavailable() override { reports.push_back("flight refused"); }
    void ReportArcTravelStarted() override { reports.push_back("flight departing"); }
    void ReportArcTravelOnTarget() override { reports.push_back("over target"); }
    void ReportArcTravelReturning() override { reports.push_back("returning"); }
    void ReportNoPendingOrder() override { reports.push_back("flight ready"); }
    void ReportBoarded() override { reports.push_back("pickup coming"); }
    void ReportDisembarking() override { reports.push_back("setting down"); }
    void ReportNoTransport() override { reports.push_back("no transport"); }
    void ReportCargoFull() override { reports.push_back("cargo full"); }
    void ReportTransportUnable() override { reports.push_back("transport unable"); }
    void ReportLoading() override { reports.push_back("loading"); }
    void ReportCargoLoaded() override { reports.push_back("loaded"); }
    void ReportUnloading() override { reports.push_back("unloading"); }
    void ReportUnloaded() override { reports.push_back("unloaded"); }
    void ReportAlarmHit() override { reports.push_back("mine hit"); }
    void ReportAlarmNoHit() override { reports.push_back("mine no hit"); }
    void ReportAlarmAvoided() override { reports.push_back("mine avoided"); }
    // Set to make the morale check report a crossing (the campaign then promotes).
    bool crossMeter = false;
    // Ignores both values and answers with the flag, so while it is set every check counts as a
    // crossing. Nothing is added to reports.
    bool ReportMeterCrossed(float, float) override { return crossMeter; }
    // Pairs in the argument order of the call. They are kept as numbers and apart from reports, so
    // Count does not see them.
    std::vector<std::pair<float, float>> ammoChanges;
    void ReportAmmunitionThresholds(float o, float n) override { ammoChanges.emplace_back(o, n); }
    // Tests the unit handle before reading through it, because a contact record may have no unit.
    static std::string Name(const ContactRecord& r) { return r.unit ? r.unit->gameObject().name() : "-"; }
    // Counts exact matches of the whole text, adding 1 for each equal entry. After "under fire A"
    // and "under fire B", Count("under fire A") is 1 and Count("under fire") is 0.
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& r : reports) n += r == what;
        return n;
    }
};

// Calls FrameUpdate of its units every frame, first in the frame.
class UnitDriver : public engine::Behaviour {
public:
    // Filled by MakeUnit and never pruned here. A handle that has become empty stays in the list
    // and is passed over on each frame.
    std::vector<engine::Ref<UnitController>> units;
    int ExecutionOrder() const override { return -1000; }

protected:
    // Does nothing while flag 0 is clear, so a test can hold its units still by clearing the flag
    // that the rig sets. The walk runs backwards, so the unit made last is updated first. No unit
    // may be added to the list from inside FrameUpdate, because push_back can reallocate the
    // vector under the iterators.
    void Update() override {
        if (!GameStateFlags::GetFlag0()) return;
        for (auto it = units.rbegin(); it != units.rend(); ++it) {
            if (*it) (*it)->FrameUpdate();
        }
    }
};

// Plain pointers to the objects and components that MakeUnit created for one unit. They own
// nothing and must not be used once those objects, or the rig's engine, are gone.
struct UnitParts {
    engine::GameObject* object = nullptr;
    UnitController* unit = nullptr;
    RecordingRadio* radio = nullptr;
    // A child of object with its own transform. It carries the path agent, the destination setter
    // and unitBody, while the controller and the radio sit on the parent.
    engine::GameObject* body = nullptr;
    UnitBody* unitBody = nullptr;
    engine::nav::AIPath* agent = nullptr;
    engine::GameObject* marker = nullptr;
};

// The world is complete when the constructor returns. A test then makes units with MakeUnit and
// advances time through engine.Step, which runs the driver and through it the units' FrameUpdate.
class UnitRig {
public:
    // The engine member already exists when this body runs, which is what allows game objects to
    // be created here. gameSpeed becomes the clock's normal speed.
    explicit UnitRig(int gameSpeed = 60) {
        // A campaign manager that plays no campaign, as in every mission scene.
        engine::GameObject::Create("Campaign").AddComponent<CampaignManager>();
        InstallCampaignUnitLink();

        engine::GameObject& map = engine::GameObject::Create("Map");
        // The map stays inactive until the four corners are assigned, so that the grid comes to
        // life with its corner pointers set and not null.
        map.SetActive(false);
        grid = &map.AddComponent<MapGrid>();
        grid->addDefaultArea = false;
        // Positions are centres of the corner squares, not outer edges. Column 119 gives 0.1 + 0.2
        // * 19 = 3.9, so the grid itself reaches from 0 to 4 along both axes. Position and column
        // or row must be changed together.
        grid->cornerTopLeft = &Corner(map, "TopLeft", {0.1f, 0, 0.1f}, 100, 100);
        grid->cornerTopRight = &Corner(map, "TopRight", {3.9f, 0, 0.1f}, 119, 100);
        grid->cornerBottomLeft = &Corner(map, "BottomLeft", {0.1f, 0, 3.9f}, 100, 119);
        grid->cornerBottomRight = &Corner(map, "BottomRight", {3.9f, 0, 3.9f}, 119, 119);
        map.SetActive(true);

        engine::GameObject& points = engine::GameObject::Create("MapPoints");
        pointRegistry = &points.AddComponent<MapPointRegistry>();
        MapPointRegistry::SetRoot(pointRegistry);
        // This point lies exactly at a square's centre: (1.3 - 0.1) / 0.2 = 6 gives column 106 and
        // (2.5 - 0.1) / 0.2 = 12 gives row 112.
        AddPoint(points, "Bridge 1", MapPointKey(2, 1), {1.3f, 0, 2.5f});
        // This one lies where four squares meet: x = 3.0 is the border of columns 114 and 115, and
        // z = 0.6 the border of rows 102 and 103. Tests should not assume one square for it
        // without checking the grid's rounding.
        AddPoint(points, "Farm 1", MapPointKey(3, 1), {3.0f, 0, 0.6f});

        engine::GameObject& nav = engine::GameObject::Create("Pathfinding");
        pathfinding = &nav.AddComponent<engine::nav::PathfindingManager>();
        // 64 nodes of 0.0625 units make 4 units, the same extent as 20 squares of 0.2. A square is
        // 3.2 nodes wide, so square borders and node borders mostly do not coincide.
        engine::nav::GridGraph graph(64, 64, 0.0625f);
        graph.SetTagName(0, "Open");
        graph.SetTagName(1, "Forest");
        // The graph is moved into the manager, so its tags must be named before this line and the
        // local variable must not be used after it.
        pathfinding->SetGraph(std::move(graph));

        engine::GameObject& clockObject = engine::GameObject::Create("Clock");
        clock = &clockObject.AddComponent<MissionClock>();
        clock->normalSpeed = gameSpeed;
        // With the default of 60 the fast speed is 300.
        clock->fastSpeed = gameSpeed * 5;

        driver = &engine::GameObject::Create("Driver").AddComponent<UnitDriver>();

        // Must exist before the first MakeUnit call, which falls back on it when no view is given.
        foot = MakeView(0.8f, 1.4f, 2.5f);
        // Without this flag the driver's Update returns at once and no unit would get its
        // FrameUpdate. It is set through a static call, so each new rig sets it again whatever an
        // earlier test left behind.
        GameStateFlags::SetFlag0(true);
        MissionClock::UnlockAndSetNormalSpeed();
    }

    // Fills in just the unit and movement assets; other parts of the view keep their defaults.
    // Each call makes new objects, so a test may change the result, or take an asset away, without
    // touching other units. The three speeds go to modes 0, 1 and 2 in that order.
    static std::shared_ptr<QX_UniversalStatsSO> MakeView(float slow, float normal, float fast) {
        auto view = std::make_shared<QX_UniversalStatsSO>();
        view->unitStats = std::make_shared<UnitStats>();
        view->unitStats->behaviourInterval = 1.5f;
        view->movementStats = std::make_shared<MovementStats>();
        view->movementStats->speedMode0 = slow;
        view->movementStats->speedMode1 = normal;
        view->movementStats->speedMode2 = fast;
        return view;
    }

    // A unit at a position with a body (agent, destination setter, UnitBody) and a marker as
    // children, a recording radio, registered with the driver but not yet spawned.
    UnitParts MakeUnit(const std::string& name, engine::Vector3 at, std::shared_ptr<QX_UniversalStatsSO> view = nullptr,
                       bool spawn = true) {
        // Components and references are put in place first and Spawn comes last, so that the unit
        // spawns with its stats, body, marker and radio already there.
        UnitParts p;
        p.object = &engine::GameObject::Create(name);
        p.object->transform().SetPosition(at);
        p.radio = &p.object->AddComponent<RecordingRadio>();
        p.unit = &p.object->AddComponent<UnitController>();
        // Units made without a view share the one foot object. Changing it through one of them
        // changes it for the others too, so a test that needs special stats should pass its own
        // view.
        p.unit->stats = view ? view : foot;
        p.body = &engine::GameObject::Create(name + " body", p.object);
        p.body->transform().SetPosition(at);
        p.agent = &p.body->AddComponent<engine::nav::AIPath>();
        // The agent starts with no speed of its own and stays put until something gives it one.
        p.agent->maxSpeed = 0.0f;
        auto& setter = p.body->AddComponent<engine::nav::AIDestinationSetter>();
        p.unitBody = &p.body->AddComponent<UnitBody>();
        p.marker = &engine::GameObject::Create(name + " marker", p.object);
        p.marker->transform().SetPosition(at);
        // The agent heads for the marker's transform, so moving the marker changes the
        // destination. Unit, body and marker start at the same position, which leaves a new unit
        // with nowhere to go.
        setter.target = &p.marker->transform();
        p.unit->body = p.body;
        p.unit->destinationMarker = p.marker;
        // Happens even when spawn is false. The driver will call FrameUpdate on such a unit from
        // the next frame, so the test should call Spawn before it steps the engine.
        driver->units.push_back(p.unit);
        // Passing false lets a test add further components to the object, such as a collider or a
        // Transportable, before it calls Spawn itself.
        if (spawn) p.unit->Spawn();
        return p;
    }

    // The key of "no map point": use the square or the direction.
    static MapPointKey NoPoint() { return {UnitController::kKeep, 0}; }

    // Keeps the rig's own log lines (missing audio manager ...) out of the test output.
    engine::LogCapture log;
    // Declared after log, so it is built after the capture starts and destroyed before the capture
    // ends. Messages from the engine's own start and shutdown are therefore caught as well. The
    // pointers below refer to objects created in this engine and own nothing.
    engine::Engine engine;
    MapGrid* grid = nullptr;
    MapPointRegistry* pointRegistry = nullptr;
    engine::nav::PathfindingManager* pathfinding = nullptr;
    MissionClock* clock = nullptr;
    UnitDriver* driver = nullptr;
    std::shared_ptr<QX_UniversalStatsSO> foot;

private:
    // Makes the corner a child of the map and returns a reference to the component, whose address
    // the grid keeps. The corner must therefore live as long as the grid.
    static MapGridCorner& Corner(engine::GameObject& map, const char* name, engine::Vector3 at, int column, int row) {
        engine::GameObject& go = engine::GameObject::Create(name, &map);
        go.transform().SetPosition(at);
        auto& c = go.AddComponent<MapGridCorner>();
        c.column = column;
        c.row = row;
        return c;
    }
    static void AddPoint(engine::GameObject& root, const char* name, MapPointKey key, engine::Vector3 at) {
        engine::GameObject& go = engine::GameObject::Create(name, &root);
        go.transform().SetPosition(at);
        auto& p = go.AddComponent<MapPoint>();
        // The key stores the type as a plain number, so it is cast to the enum unchecked. Callers
        // must pass a number that the enum has.
        p.type = static_cast<MapPointType>(key.type);
        p.number = key.number;
    }
};

}  // namespace game::testing
