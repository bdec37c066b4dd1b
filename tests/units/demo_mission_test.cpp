// The demo mission's units: the scene loads with its fourteen units, and the orders of the demo's
// command file, given by radio (the platoon to the bridge, the supply truck to the crossroads),
// take the truck along the road to its arrival report in the radio log, burning fuel, and its
// token on the map shows where it stopped; meanwhile the utility helicopter flies from the base
// to its landing zone with the recon team on board and lands there by itself. The recon
// aircraft's flights, out to the farthest squares and back, stay over the map.
// Enemy scouts near the rifle platoon's route withdraw out of its sight before the fight. The
// enemy is computer-controlled: one platoon counterattacks the rifle platoon, the other holds
// the bridge; a hidden enemy mortar fires one barrage on the approach road, and the forward air
// controller calls a strike near the enemy. The battle at the bridge ends by itself within the
// mission's time limit, and it can go either way; after a fight the medic team treats the
// rifle platoon. The mines on the approach road go off once, and the enemy patrol walks its
// loop round the mortar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "comms/airwaves_hub.h"
#include "comms/radio_panel.h"
#include "foundation/audio_manager.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "frontend/typed_message.h"
#include "mission/map_grid.h"
#include "mission/map_token.h"
#include "mission/mission_manager.h"
#include "mission/objective_marker.h"
#include "mission/objectives_list_panel.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/io/application.h"
#include "platform/physics/collider.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "units/arc_travel.h"
#include "units/fuel_unit.h"
#include "units/heli_unit.h"
#include "units/patrol_route.h"
#include "units/timed_progress.h"
#include "units/transport_unit.h"
#include "units/transportable.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"
#include "units/unit_stats.h"

namespace game {
namespace {

// The orders of the demo's command file, given on the radio panel as the radio console gives
// them: one line a frame once the mission runs ("compose", a row or slot number, "send"; "answer
// N" waits until the dialogue offers its answers, then composes, picks answer N and sends).
class DemoOrders {
public:
    DemoOrders() {
        std::ifstream in(std::string(CALLSIGN_SOURCE_DIR) + "/data/commands/demo.txt");
        for (std::string line; std::getline(in, line);) lines_.push_back(line);
        EXPECT_FALSE(lines_.empty()) << "data/commands/demo.txt";
    }
    void Tick() {
        if (next_ >= lines_.size() || !GameStateFlags::GetFlag0() || !RadioPanel::instance) return;
        const std::string& line = lines_[next_];
        if (line.starts_with("answer ")) {
            if (!RadioPanel::IsOptionViewOpen()) return;
            RadioPanel::instance->OpenComposer();
            RadioPanel::instance->SelectByNumber(std::stoi(line.substr(7)));
            RadioPanel::instance->FinishComposer();
            ++next_;
            return;
        }
        ++next_;
        if (line == "compose") RadioPanel::instance->OpenComposer();
        else if (line == "send") RadioPanel::instance->FinishComposer();
        else if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) RadioPanel::instance->SelectByNumber(std::stoi(line));
        else ADD_FAILURE() << "a command the demo's orders do not use: " << line;
    }
    bool done() const { return next_ >= lines_.size(); }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// The radio-log lines of the scene's panel, as they are written.
std::vector<std::string>& RecordRadioLog(std::vector<std::string>& lines) {
    if (RadioPanel::instance) RadioPanel::instance->lineWritten.AddListener([&lines](const std::string& l) { lines.push_back(l); });
    return lines;
}

bool Heard(const std::vector<std::string>& lines, std::initializer_list<const char*> words) {
    for (const auto& line : lines) {
        bool all = true;
        for (const char* w : words) all = all && line.find(w) != std::string::npos;
        if (all) return true;
    }
    return false;
}

// The lines carry their own blanks and commas: joined, they never double either, and no blank
// comes before a comma.
bool ReadsClean(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        for (const char* fault : {"  ", ", ,", " ,", ",,", ". ,"}) {
            if (line.find(fault) != std::string::npos) {
                ADD_FAILURE() << "'" << fault << "' in: " << line;
                return false;
            }
        }
    }
    return true;
}

bool AnyGarbled(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        // Four garble symbols in a row cannot be written by any line of the demo.
        for (std::size_t i = 0; i + 4 <= line.size(); ++i) {
            bool run = true;
            for (std::size_t k = i; k < i + 4; ++k)
                run = run && std::string_view(AirwavesHub::kGarbleSymbols, 5).find(line[k]) != std::string_view::npos;
            if (run) return true;
        }
    }
    return false;
}

// Loads the demo mission from the source tree's data into the fresh engine; the radio tables
// are read from the streaming-assets folder of the same data.
::testing::AssertionResult LoadDemo(engine::Engine& engine) {
    engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    engine::Application::SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    RegisterGameTypes();
    std::string error;
    if (engine::SceneManager::TryLoadScene("demo_mission", engine::LoadSceneMode::Single, error))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << error;
}

TEST(DemoMission, TheSupplyTruckDrivesDownTheRoadAndReportsItsArrival) {
    engine::LogCapture log;
    engine::Engine engine;
    ASSERT_TRUE(LoadDemo(engine));
    std::vector<std::string> radio;
    RecordRadioLog(radio);
    engine.Step();
    ASSERT_EQ(SceneRegistry::Units().size(), 14u);
    for (int id = 1; id <= 14; ++id) EXPECT_TRUE(UnitRegistry::FindUnitById(id)) << id;
    // The recon team rides in the utility helicopter from the start.
    UnitController* recon = UnitRegistry::FindUnitById(12);
    UnitController* heli = UnitRegistry::FindUnitById(9);
    ASSERT_TRUE(recon && recon->GetTransportable() && heli && heli->GetTransportUnit());
    EXPECT_TRUE(recon->GetTransportable()->IsCarried());
    EXPECT_EQ(recon->GetTransportable()->GetTransporter(), heli->GetTransportUnit());
    ASSERT_EQ(heli->GetTransportUnit()->GetCargo().size(), 1u);
    EXPECT_EQ(heli->GetTransportUnit()->GetCargo()[0].get(), recon);
    UnitController* truck = UnitRegistry::FindUnitById(3);
    ASSERT_TRUE(truck && truck->GetBody());
    EXPECT_EQ(truck->GetMoving(), MoveState::Stopped) << "the truck waits for its orders";
    EXPECT_FALSE(log.Has(engine::LogLevel::Error)) << "the units spawn without an error";
    // The objectives list opens when the mission begins and shows the three objectives; its
    // list is as tall as they are.
    engine::GameObject* list = engine::GameObject::Find("Hud/Objectives list");
    ASSERT_TRUE(list);
    const auto* panel = list->GetComponent<ObjectivesListPanel>();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->entries.size(), 3u);
    EXPECT_EQ(dynamic_cast<TypedMessage&>(*panel->entries[0]->typedText).message->GetText(), "Take the bridge and hold it for five minutes");
    EXPECT_EQ(panel->titleText->text, "Bridge at Dawn");
    EXPECT_EQ(panel->container->gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta.y, 120.0f);

    // The mission begins: running, at normal speed.
    GameStateFlags::SetFlag0(true);
    MissionClock::UnlockAndSetNormalSpeed();
    float leftRoad = 0.0f;
    DemoOrders orders;
    auto arrived = [&radio] { return Heard(radio, {"this is Sierra four, break, arrived, ready to unload, crossroads, wait, at grid, wait, "}); };
    for (int i = 0; i < 60 * 900 && !arrived(); ++i) {
        engine.Step();
        orders.Tick();
        leftRoad = std::max(leftRoad, std::abs(truck->transform().position().x - 1.78125f));
    }
    EXPECT_TRUE(Heard(radio, {"Sierra four, break, this is Command, break, move to crossroads, confirm, Over."}))
        << "the command post reads the order back";
    EXPECT_TRUE(Heard(radio, {"this is Sierra four, break, Roger, moving to crossroads"}));
    EXPECT_TRUE(arrived()) << "the arrival report names the map point and the square";
    EXPECT_LT(engine::Time::time(), 900.0f) << "6.2 km on the road";
    EXPECT_LT(leftRoad, 0.0625f) << "the truck keeps to the road";
    EXPECT_EQ(truck->GetBody()->GetTerrainTagName(), "Road");
    EXPECT_EQ(truck->GetMoving(), MoveState::Stopped);
    EXPECT_LT(truck->GetFuelUnit()->GetFuel(), 1.0f) << "fuel burnt on the way";
    // The arrival report glides the truck's own token, from the template of its side and kind,
    // to where it stopped.
    ASSERT_TRUE(truck->GetTimedProgress());
    const TimedProgress& marker = *truck->GetTimedProgress();
    const MapToken* token = marker.token.get();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->tagA, 0);
    EXPECT_EQ(token->tagB, static_cast<int>(truck->GetStats()->GetKind()));
    for (int i = 0; i < 60 * 5 && marker.progress < marker.duration; ++i) engine.Step();
    EXPECT_LT((token->transform().position() - truck->Position()).magnitude(), 0.001f);

    // The utility helicopter flew from the base to landing zone 3 and landed there by itself,
    // the recon team still on board.
    ASSERT_TRUE(heli->GetHeliUnit());
    EXPECT_EQ(heli->GetHeliUnit()->GetFlightState(), FlightState::Landed);
    EXPECT_LT((heli->Position() - engine::Vector3{1.2f, 0, 1.3f}).magnitude(), 0.01f);
    EXPECT_TRUE(recon->GetTransportable()->IsCarried());
    EXPECT_LT((recon->Position() - heli->Position()).magnitude(), 0.001f);
    EXPECT_LT(heli->GetFuelUnit()->GetFuel(), 1.0f);
    EXPECT_EQ(engine::Assets().Load<HeliUnitStats>("units/heli/utility_helicopter")->flightState, FlightState::Airborne)
        << "the loaded asset is never written";
}

TEST(DemoMission, TheReconAircraftFliesToTheFarthestSquaresAndBackOverTheMap) {
    engine::LogCapture log;
    engine::Engine engine;
    ASSERT_TRUE(LoadDemo(engine));
    // No objective ends the mission during the long flights.
    engine::GameObject::Find("Mission/Zones")->SetActive(false);
    engine.Step();
    GameStateFlags::SetFlag0(true);
    MissionClock::UnlockAndSetNormalSpeed();
    MissionClock::SetFastSpeed();
    ASSERT_GT(MissionClock::GetSpeed(), 1);
    UnitController* aircraft = UnitRegistry::FindUnitById(13);
    ASSERT_TRUE(aircraft && aircraft->GetArcTravel());
    ArcTravel& flight = *aircraft->GetArcTravel();
    const engine::Vector3 home = aircraft->Position();

    // The map spans 0 to 4 on both axes; its corner squares (centred 0.1 from its edges) are the
    // farthest a flight can be ordered to.
    const GridSquare corners[] = {{379, 140}, {379, 159}, {360, 159}, {360, 140}};
    for (const GridSquare& square : corners) {
        SCOPED_TRACE(square.ToString());
        const auto target = MapGrid::SquareToWorld(square);
        ASSERT_TRUE(target);
        flight.SetTarget(square);
        ASSERT_TRUE(flight.outbound);
        bool arrived = false;
        float highest = 0.0f;
        for (int frame = 0; frame < 10000 && (flight.outbound || flight.loitering || flight.returning ||
                                               flight.GetCooldownTimer() < 1200.0f);
             ++frame) {
            // Radio traffic drops the clock to normal speed; the player speeds it up again.
            if (MissionClock::GetSpeed() == 1) MissionClock::SetFastSpeed();
            engine.Step();
            const engine::Vector3 p = aircraft->Position();
            highest = std::max({highest, std::abs(p.x - 2.0f), std::abs(p.z - 2.0f)});
            if (flight.loitering && !arrived) {
                arrived = true;
                EXPECT_LT((p - *target).magnitude(), 0.001f) << "over the ordered square";
            }
        }
        EXPECT_TRUE(arrived);
        EXPECT_LE(highest, 2.0f) << "over the map";
        EXPECT_LT((aircraft->Position() - home).magnitude(), 0.001f) << "back home, ready to fly again";
        EXPECT_FALSE(flight.returning);
    }
    EXPECT_FALSE(log.Has(engine::LogLevel::Error));
}

TEST(DemoMission, TheBattleAtTheBridgeEndsWithinTheTimeLimitAndCanGoEitherWay) {
    // The time limit zone loses the mission after 30 minutes; holding the bridge wins it sooner.
    constexpr float kTimeLimit = 1800.0f;
    // Which seeds win depends on the draws, so a handful of them must show both outcomes.
    int won = 0;
    int lost = 0;
    std::vector<std::string> firstRun;
    std::vector<std::string> firstRadio;
    // The story seed runs twice: the same seed must tell the same story, line for line.
    constexpr int kStorySeed = 7;
    for (int seed : {kStorySeed, kStorySeed, 1, 2, 3, 4, 5, 8}) {
        engine::LogCapture log;
        engine::Engine engine;
        engine::Random::InitState(seed);
        ASSERT_TRUE(LoadDemo(engine));
        std::vector<std::string> radio;
        RecordRadioLog(radio);
        DemoOrders orders;
        // The units that fired on the rifle platoon (its observed units), by name.
        std::set<std::string> alphaAttackers;
        engine::GameObject* patrolObject = engine::GameObject::Find("Mission/Mortar patrol");
        ASSERT_TRUE(patrolObject && patrolObject->GetComponent<PatrolRoute>());
        const PatrolRoute& patrol = *patrolObject->GetComponent<PatrolRoute>();
        // The waypoints the patrol headed for, in turn.
        std::vector<const PatrolWaypoint*> legs;
        while (!MissionManager::IsMissionOver() && engine::Time::time() < kTimeLimit + 10.0f) {
            engine.Step();
            orders.Tick();
            if (UnitController* alpha = UnitRegistry::FindUnitById(1)) {
                for (const auto& u : alpha->GetObservedUnits())
                    if (u) alphaAttackers.insert(u->gameObject().name());
            }
            if (patrol.current && (legs.empty() || legs.back() != patrol.current.get())) legs.push_back(patrol.current.get());
        }
        ASSERT_TRUE(MissionManager::IsMissionOver()) << "seed " << seed;
        EXPECT_LE(engine::Time::time(), kTimeLimit + 1.0f) << "seed " << seed;
        EXPECT_FALSE(log.Has(engine::LogLevel::Error)) << "seed " << seed;
        EXPECT_TRUE(ReadsClean(radio)) << "seed " << seed;
        std::vector<std::string> lines;
        for (const auto& e : log.entries()) lines.push_back(e.text);
        if (seed == kStorySeed && firstRun.empty()) {
            // The story a run tells on the radio: the scouts spotted and lost, contacts
            // identified, fire and casualties, the enemy breaking, some words lost to a weak
            // signal.
            EXPECT_TRUE(Heard(radio, {"this is Alpha one one, break, movement spotted, wait, recon, break, 4 men, wait, at grid, wait, "}));
            EXPECT_TRUE(Heard(radio, {"this is Alpha one one, break, contact lost", "recon, wait, at grid"}));
            EXPECT_TRUE(Heard(radio, {"break, contact confirmed, wait, ", ", wait, identified as, wait, enemy, how copy? Over."}));
            EXPECT_TRUE(AnyGarbled(radio));
            EXPECT_TRUE(Heard(radio, {"this is Alpha one one, break, man killed, urgent, Over!"}));
            EXPECT_TRUE(Heard(radio, {"this is Alpha one one, break, morale is dropping, urgent, Over!"}));
            EXPECT_TRUE(Heard(radio, {"this is Alpha one one, break, the enemy is breaking, wait, Over."}));
            // The counterattack meets the rifle platoon before it reaches the bridge's guard.
            EXPECT_TRUE(Heard(radio, {"this is Alpha one one, break, we are under fire, ", ", urgent, Over!"}));
            EXPECT_TRUE(alphaAttackers.count("Enemy Platoon 2"));
            EXPECT_TRUE(alphaAttackers.count("Enemy Platoon 1"));
            // One scripted barrage of five rounds, and one air strike flown to its end.
            EXPECT_EQ(log.Count(engine::LogLevel::Info, {"Enemy Mortar", "round"}), 5);
            EXPECT_TRUE(Heard(radio, {"break, air strike on the way, break, arrival in 5 minutes, how copy? Over."}));
            EXPECT_TRUE(Heard(radio, {"this is Foxtrot seven, break, air strike complete, how copy? Over."}));
            // After a fight the medic team treats the rifle platoon, with its counts in the log.
            EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"medic Charlie 6", "Alpha 1-1 treated", "members given back"}));
            // The mines on the approach road go off under the first unit to cross them, and
            // only once.
            EXPECT_EQ(log.Count(engine::LogLevel::Info, {"MineField Road mines", "set off"}), 1);
            // The patrol goes round its four waypoints and on to the first again.
            ASSERT_GE(legs.size(), 5u);
            EXPECT_EQ(legs[4], legs[0]);
            EXPECT_EQ(std::set<const PatrolWaypoint*>(legs.begin(), legs.begin() + 4).size(), 4u);
            firstRun = lines;
            firstRadio = radio;
            continue;
        }
        if (seed == kStorySeed) {
            EXPECT_EQ(lines, firstRun) << "the same seed gives the same run";
            EXPECT_EQ(radio, firstRadio) << "and the same radio log";
        }
        // A win announces the engineers, because the bridge was reached on the way to it.
        engine::GameObject* message = engine::GameObject::Find("Hud/Message");
        ASSERT_TRUE(message && message->GetComponent<TypedMessage>());
        const bool announced = message->GetComponent<TypedMessage>()->overrideText.find("engineers") != std::string::npos;
        EXPECT_EQ(announced, MissionManager::IsMissionWon()) << "seed " << seed;
        if (MissionManager::IsMissionWon()) {
            won += 1;
            EXPECT_GT(MissionManager::GetScore(), 0) << "seed " << seed;
        } else {
            lost += 1;
        }
    }
    EXPECT_GT(won, 0) << "holding the bridge wins";
    EXPECT_GT(lost, 0) << "a broken platoon runs out of time";
}

}  // namespace
}  // namespace game
