// The reports of losses, end states and meters, of fire support and arc travel, and of the
// support modules; the scripted line of a dialogue option; the background noise under a
// transmission.
#include <gtest/gtest.h>

#include <functional>

#include "comms/radio_operator.h"
#include "foundation/clip_set.h"
#include "foundation/game_flow.h"
#include "frontend/dialogue_option.h"
#include "mission/counter_trigger.h"
#include "mission/map_grid.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "tests/comms/radio_rig.h"
#include "units/air_strike_unit_stats.h"
#include "units/arc_travel.h"
#include "units/arty_unit_stats.h"
#include "units/base_client_unit.h"
#include "units/fuel_unit.h"
#include "units/arty_unit.h"
#include "units/heli_unit.h"
#include "units/heli_unit_stats.h"
#include "units/medic_unit.h"
#include "units/recon_unit_stats.h"
#include "units/transport_unit.h"
#include "units/transportable.h"

namespace game {
namespace {

using testing::FloatEntry;
using testing::RadioRig;
using testing::Texts;

using Words = std::vector<std::string>;

// Joins the parts in order; an empty part leaves no trace, as for a supply request without needs.
Words Join(std::initializer_list<Words> parts) {
    Words out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Words kHeader = {"headerFirstLine", "breakLine", "headerSecondLine", "breakLine"};
// As long as the normal header, so a body starts at index 4 in both forms.
const Words kUrgentHeader = {"urgentHeaderFirstLine", "breakLine", "urgentHeaderSecondLine", "breakLine"};
const Words kClosing = {"closingLine", "overLine"};
const Words kUrgentClosing = {"urgentClosingLine", "urgentOverLine"};

// The complete frame around a body. Reports that end differently, such as the destroyed and alarm
// reports, are spelled out with Join instead.
Words Normal(const Words& body) { return Join({kHeader, body, kClosing}); }
Words Urgent(const Words& body) { return Join({kUrgentHeader, body, kUrgentClosing}); }

// The radio rig with the threshold entries set (upper 0.5, lower 0.2) and the operator's own
// reports kept apart from repeat avoidance.
struct ReportRig : RadioRig {
    testing::UnitParts own;
    RadioOperator* op = nullptr;

    ReportRig() {
        own = Unit("Alpha", {1.0f, 0, 1.0f});
        // This op hides the base rig's member of the same name. The base one moves on to each
        // newly made unit, while this one stays with Alpha; RadioRig::op reaches the other.
        op = RadioRig::op;
        op->lines->upperThreshold = FloatEntry(0.5f);
        op->lines->lowerThreshold = FloatEntry(0.2f);
        // Tests send the same report repeatedly and expect to hear it each time.
        op->lines->noRepeatAvoidance = true;
        own.unit->SetOutOfPlay(true);  // no contacts of its own while time passes
    }

    // Takes what has been played and empties the panel, so each call returns just the messages
    // since the previous one. A forgotten call lets old messages count in the next step.
    std::vector<std::shared_ptr<RadioMessage>> Heard() {
        auto out = panel->played;
        panel->played.clear();
        return out;
    }
    std::vector<Words> HeardTexts() {
        std::vector<Words> out;
        for (const auto& m : Heard()) out.push_back(Texts(*m));
        return out;
    }
};

// A mission manager whose mission lets the wounded die or not.
void InstallMission(bool woundedMayDie) {
    // The manager is put into the static instance by hand, replacing one from an earlier case, so
    // each case sees its own setting.
    auto& manager = engine::GameObject::Create("Mission").AddComponent<MissionManager>();
    manager.missionStats = std::make_shared<MissionStats>();
    manager.missionStats->woundedMayDie = woundedMayDie;
    MissionManager::instance = &manager;
}

// With a single named clip in the set there is no choice to make, and the clip's name tells which
// set was used.
std::shared_ptr<ClipSet> Clips(const std::string& name) {
    auto set = std::make_shared<ClipSet>();
    auto clip = std::make_shared<engine::audio::AudioClip>();
    clip->name = name;
    set->clips.push_back(clip);
    return set;
}

// A crossing needs a start strictly above the threshold and an end strictly below it. With 0.5,
// going from 0.6 to 0.49 counts, while 0.6 to 0.5 and 0.5 to 0.4 do not.
TEST(RadioLossReports, ThresholdsAreCrossedOnlyDownwardsAndStrictlyPast) {
    ReportRig rig;
    struct Case {
        float a, b;
        bool upper, lower;
    };
    const Case cases[] = {
        {0.6f, 0.5f, false, false},   // stops on the upper threshold
        {0.6f, 0.49f, true, false},
        {0.5f, 0.4f, false, false},   // starts on it
        {0.3f, 0.2f, false, false},   // stops on the lower one
        {0.3f, 0.19f, false, true},
        {0.9f, 0.0f, true, true},
        {0.1f, 0.9f, false, false},   // upwards
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b);
        EXPECT_EQ(rig.op->CrossedUpperThreshold(c.a, c.b), c.upper);
        EXPECT_EQ(rig.op->CrossedLowerThreshold(c.a, c.b), c.lower);
        EXPECT_EQ(rig.op->CrossedAnyThreshold(c.a, c.b), c.upper || c.lower);
        // Morale and ammunition report exactly the crossings.
        EXPECT_EQ(rig.op->ReportMeterCrossed(c.a, c.b), c.upper || c.lower);
        rig.op->ReportAmmunitionThresholds(c.a, c.b);
        // Ammunition sends one report per threshold crossed, while the meter sends one however
        // many are crossed. From 0.9 to 0.0 that makes one plus two, three messages heard.
        const std::size_t ammo = (c.upper ? 1u : 0u) + (c.lower ? 1u : 0u);
        EXPECT_EQ(rig.Heard().size(), (c.upper || c.lower ? 1u : 0u) + ammo);
    }
    // Without the entries there is no threshold to cross.
    rig.op->lines->upperThreshold = nullptr;
    rig.op->lines->lowerThreshold = nullptr;
    // The fall from 1 to -1 would pass any threshold between them, so false can only come from the
    // missing entries.
    EXPECT_FALSE(rig.op->CrossedAnyThreshold(1.0f, -1.0f));
    EXPECT_FLOAT_EQ(rig.op->GetLowSupplyThreshold(), 0.0f);
}

TEST(RadioLossReports, OneMoraleReportForADoubleCrossingAndAmmunitionCriticalBeforeLow) {
    ReportRig rig;
    int meterEvents = 0;
    // The operator announces its meter report through this component, and the listener counts the
    // calls. It has to be set on op before the report is sent.
    auto& events = rig.own.object->AddComponent<CounterTrigger>();
    events.onMeterReport.AddListener([&] { ++meterEvents; });
    rig.op->events = &events;

    // The fall passes both 0.5 and 0.2, yet one line is spoken and the event fires once.
    EXPECT_TRUE(rig.op->ReportMeterCrossed(0.9f, 0.1f));
    EXPECT_EQ(rig.HeardTexts(), std::vector<Words>{Urgent({"meterDroppedLine"})});
    EXPECT_EQ(meterEvents, 1);

    rig.op->ReportAmmunitionThresholds(0.9f, 0.0f);
    const auto heard = rig.Heard();
    ASSERT_EQ(heard.size(), 2u);
    // Both ammunition reports go out for the same fall, with the graver one first, so the player
    // hears the critical state before the low one.
    EXPECT_EQ(Texts(*heard[0]), Urgent({"ammoCriticalLine"}));
    EXPECT_EQ(Texts(*heard[1]), Urgent({"ammoLowLine"}));
    for (const auto& m : heard) EXPECT_EQ(m->priority, MessagePriority::Alarm);
}

TEST(RadioLossReports, TheMeterReportsTakeTheirFormsAndPriorities) {
    ReportRig rig;
    struct Case {
        const char* name;
        std::function<void()> send;
        Words tokens;
        MessagePriority priority;
    };
    RadioOperator& op = *rig.op;
    // The frame and the priority are separate columns because one does not follow from the other.
    // The lambdas hold a reference to op, so they may run only while the rig exists.
    const std::vector<Case> cases = {
        {"fuel low", [&] { op.ReportFuelLow(); }, Normal({"fuelLowLine"}), MessagePriority::Normal},
        {"out of fuel", [&] { op.ReportOutOfFuel(); }, Urgent({"outOfFuelLine"}), MessagePriority::Alarm},
        {"tired", [&] { op.ReportTired(); }, Normal({"tiredLine"}), MessagePriority::Normal},
        // Priority 1, yet the normal header and closing.
        {"exhausted", [&] { op.ReportExhausted(); }, Normal({"exhaustedLine"}), MessagePriority::Alarm},
        {"wounded critical", [&] { op.ReportWoundedCritical(); }, Urgent({"woundedCriticalLine"}),
         MessagePriority::Alarm},
        {"wounded died", [&] { op.ReportWoundedDied(); }, Urgent({"woundedDiedLine"}), MessagePriority::Alarm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        const auto heard = rig.Heard();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(Texts(*heard[0]), c.tokens);
        EXPECT_EQ(heard[0]->priority, c.priority);
    }
}

// Only the wounded line of personnel depends on the mission setting: manWoundedLine if the wounded
// may die, otherwise manDownLine. Vehicles use their own lines in both cases, and killed lines
// ignore the setting.
TEST(RadioLossReports, MemberLossesSayTheLineOfTheClassAndTheWoundSetting) {
    struct Case {
        UnitClass cls;
        bool woundedMayDie;
        const char* wounded;
        const char* killed;
    };
    const Case cases[] = {
        {UnitClass::Personnel, true, "manWoundedLine", "manKilledLine"},
        {UnitClass::Personnel, false, "manDownLine", "manKilledLine"},
        {UnitClass::Vehicle, true, "vehicleHitLine", "vehicleLostLine"},
        {UnitClass::Vehicle, false, "vehicleHitLine", "vehicleLostLine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.cls) << " " << c.woundedMayDie);
        // A new rig for each case, because the unit's class and the mission are both changed
        // below.
        ReportRig rig;
        InstallMission(c.woundedMayDie);
        rig.own.unit->stats->unitStats->unitClass = c.cls;
        rig.op->ReportMemberWounded();
        rig.op->ReportMemberKilled();
        const auto heard = rig.Heard();
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(Texts(*heard[0]), Urgent({c.wounded}));
        // The kind is checked beside the text, since it names the loss without depending on the
        // line spoken.
        EXPECT_EQ(heard[0]->kind, MessageKind::MemberWounded);
        EXPECT_EQ(Texts(*heard[1]), Urgent({c.killed}));
        EXPECT_EQ(heard[1]->kind, MessageKind::MemberKilled);
        for (const auto& m : heard) EXPECT_EQ(m->priority, MessagePriority::Alarm);
    }
}

TEST(RadioLossReports, DestroyedGoesFirstThenTheOperatorIsSilentInBuiltInMissionsOnly) {
    for (bool custom : {false, true}) {
        SCOPED_TRACE(custom ? "custom mission" : "built-in mission");
        ReportRig rig;
        // The built-in case leaves the flow's mission alone; only a user mission has to be set up,
        // and this must happen before the reports are made.
        if (custom) {
            auto mission = std::make_shared<MissionStats>();
            mission->isUserMission = true;
            GameFlow::SetMissionStats(mission);
        }
        // Two reports wait while the panel plays; the destroyed report goes at once.
        RadioNet::Get().onAir = true;
        rig.op->ReportFireCeased();
        rig.op->ReportTired();
        rig.op->ReportUnitDestroyed();
        auto heard = rig.Heard();
        // Exactly one message was heard although the net is on air, and the queue still holds both
        // earlier reports: the destroyed report bypassed the queue and did not flush it.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(Texts(*heard[0]), Join({kUrgentHeader, {"destroyedLine"}})) << "the player hears who it is";
        EXPECT_EQ(heard[0]->priority, MessagePriority::Urgent);
        EXPECT_EQ(rig.op->queue.size(), 2u);
        // Both switches are off in either kind of mission. What differs is whether the second one
        // is obeyed, which the next report shows.
        EXPECT_FALSE(rig.op->canAnswer);
        EXPECT_FALSE(rig.op->reportsInBuiltInMissions);
        // A loss of the same hit comes after it, and is dropped in a built-in mission.
        rig.op->ReportMemberKilled();
        // A custom mission adds the loss to the two waiting reports, making three; a built-in one
        // leaves the queue at two.
        EXPECT_EQ(rig.op->queue.size(), custom ? 3u : 2u);
        // Unmute gives back the answers, not the reports.
        rig.op->Unmute();
        EXPECT_TRUE(rig.op->canAnswer);
        EXPECT_FALSE(rig.op->reportsInBuiltInMissions);
    }
    // Broken: the same form with its own line; ShutDown the same switches without a report.
    ReportRig rig;
    // Broken has the urgent header and no closing, just like destroyed, and turns off the same two
    // switches.
    rig.op->ReportUnitBroken();
    EXPECT_EQ(rig.HeardTexts(), std::vector<Words>{Join({kUrgentHeader, {"brokenLine"}})});
    EXPECT_FALSE(rig.op->canAnswer || rig.op->reportsInBuiltInMissions);
    ReportRig other;
    other.op->ShutDown();
    EXPECT_TRUE(other.Heard().empty());
    EXPECT_FALSE(other.op->canAnswer || other.op->reportsInBuiltInMissions);
}

// The two notices have different gates. Target destroyed and target broken need another side and
// sight range; target shaken needs another side, weapon range and the line in the asset.
TEST(RadioLossReports, TheAttackerReportsItsTargetOnlyOfAnotherSideInSightAndShakenInWeaponRange) {
    struct Case {
        const char* name;
        int targetSide;
        float sight;
        float weapon;
        bool shakenLine;
        bool destroyedHeard;
        bool shakenHeard;
    };
    // The target stands 0.1 world units away; ranges are in map units.
    const Case cases[] = {
        {"enemy in range", 1, 0.2f, 0.2f, true, true, true},
        {"same side", 0, 0.2f, 0.2f, true, false, false},
        {"out of sight, in weapon range", 1, 0.05f, 0.2f, true, false, true},
        {"in sight, out of weapon range", 1, 0.2f, 0.05f, true, true, false},
        {"no shaken line", 1, 0.2f, 0.2f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRig rig;
        RadioOperator& attacker = *rig.op;
        auto target = rig.Unit("Target", {1.1f, 0, 1.0f}, c.targetSide, c.targetSide);
        // The base rig's op now belongs to the target, the unit made last, while attacker still
        // refers to Alpha's operator.
        RadioOperator& targetRadio = *rig.RadioRig::op;
        // The target's own lines decide when its meter has crossed, so the threshold must be set
        // here and not only on the attacker.
        targetRadio.lines->upperThreshold = FloatEntry(0.5f);
        target.unit->SetOutOfPlay(true);
        rig.Heard();
        // The cases give ranges in world units, and dividing by the map scale turns them into the
        // map units the unit uses. A sight of 0.2 then reaches the target at 0.1, and 0.05 does
        // not.
        rig.own.unit->sightRange = c.sight / MapGrid::GetMapScale();
        rig.own.unit->weaponRange = c.weapon / MapGrid::GetMapScale();
        if (!c.shakenLine) attacker.lines->targetShakenLine = nullptr;
        // This list links the target to its observer. The shaken report below starts at the
        // target's radio, and the attacker is reached through here.
        target.unit->observedUnits.push_back(rig.own.unit);

        // From 0.6 to 0.4 the meter passes the upper threshold of 0.5. The call is made on the
        // target, but the message expected is the attacker's.
        targetRadio.ReportMeterCrossed(0.6f, 0.4f);
        auto heard = rig.Heard();
        // The target's own report is heard only from a unit of the player's side.
        if (c.targetSide == 0) {
            ASSERT_FALSE(heard.empty());
            // The target's own report comes first; with it removed, what is left must be the
            // attacker's, and for the same side there is none.
            heard.erase(heard.begin());
        }
        ASSERT_EQ(heard.size(), c.shakenHeard ? 1u : 0u);
        if (c.shakenHeard) {
            EXPECT_EQ(Texts(*heard[0]), Join({kHeader, {"targetShakenLine", "pauseLine", "overLine"}}));
            EXPECT_EQ(heard[0]->kind, MessageKind::TargetShaken);
            // The message refers to the unit it speaks of, which is the target and not the sender.
            EXPECT_EQ(heard[0]->subject.get(), target.unit);
        }

        // Here the attacker's operator is called directly, so no observer link is involved and the
        // sight range decides.
        attacker.ReportTargetDestroyed(*target.unit);
        heard = rig.Heard();
        ASSERT_EQ(heard.size(), c.destroyedHeard ? 1u : 0u);
        if (c.destroyedHeard) {
            EXPECT_EQ(Texts(*heard[0]), Join({kHeader, {"targetDestroyedLine", "pauseLine", "overLine"}}));
            EXPECT_EQ(heard[0]->kind, MessageKind::TargetDestroyed);
            EXPECT_EQ(heard[0]->subject.get(), target.unit);
        }
        // The hub keeps one end-state notice per target, so the broken one is not heard; the
        // operator's record shows whether it went out.
        const std::size_t sent = attacker.sentRecords.size();
        attacker.ReportTargetBroken(*target.unit);
        // The broken notice passes the same gate as the destroyed one: one new record when that
        // was heard, none otherwise.
        ASSERT_EQ(attacker.sentRecords.size(), sent + (c.destroyedHeard ? 1u : 0u));
        if (c.destroyedHeard) {
            EXPECT_EQ(attacker.lastSent->GetKind(), MessageKind::TargetBroken);
        }
    }
}

// Seconds are divided by 60 and rounded, halves to the even number: 90 s is 1.5 and gives 2, and
// 150 s is 2.5 and also gives 2. Arc travel then limits the result to 2 to 60, an air strike does
// not.
TEST(RadioSupportReports, TheEstimateSaysWholeMinutesHalvesToEvenAndArcTravelTwoToSixty) {
    ReportRig rig;
    auto& view = *rig.own.unit->stats;
    view.airStrikeStats = std::make_shared<AirStrikeUnitStats>();
    view.reconStats = std::make_shared<ReconUnitStats>();
    auto& arc = rig.own.object->AddComponent<ArcTravel>();
    rig.own.unit->arcTravel = &arc;
    // Sends one report and returns its spoken number. It gives "none" if the message has no
    // estimate, and "?" if anything other than one message was heard.
    auto minutes = [&](const std::function<void()>& send) {
        send();
        const auto heard = rig.HeardTexts();
        if (heard.size() != 1) return std::string("?");
        const Words& t = heard[0];
        if (t.size() != 11) return std::string("none");  // header, line, closing: no estimate
        // Index 7 is compared with itself, so this checks only the words around the number; the
        // caller checks the number. Four header tokens, the report line, four of estimate and two
        // of closing make the eleven.
        EXPECT_EQ(Words(t.begin() + 5, t.end()),
                  (Words{"breakLine", "etaLine", t[7], "minutesLine", "closingLine", "overLine"}));
        return t[7];
    };
    struct Case {
        float seconds;
        const char* strike;
        const char* arc;
    };
    // The last two rows show the limits: 30 s is 0.5, rounded to 0 for the strike but raised to 2
    // for the arc, and 4000 s is about 66.7, so 67 for the strike and 60 for the arc.
    const Case cases[] = {
        {360.0f, "n:6", "n:6"}, {90.0f, "n:2", "n:2"}, {150.0f, "n:2", "n:2"},
        {120.0f, "n:2", "n:2"}, {3600.0f, "n:60", "n:60"}, {30.0f, "n:0", "n:2"}, {4000.0f, "n:67", "n:60"},
    };
    view.airStrikeStats->reportsDelay = true;
    view.reconStats->reportsFlightTime = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Both sources get the same seconds, so any difference between the two answers comes from
        // the limits alone.
        view.airStrikeStats->delay = c.seconds;
        arc.flightTime = c.seconds;
        EXPECT_EQ(minutes([&] { rig.op->ReportAirStrikeUnderway(); }), c.strike);
        EXPECT_EQ(minutes([&] { rig.op->ReportArcTravelStarted(); }), c.arc);
    }
    // The times keep their last values. With the switches off they are not spoken, and the message
    // shrinks to header, line and closing.
    view.airStrikeStats->reportsDelay = false;
    view.reconStats->reportsFlightTime = false;
    EXPECT_EQ(minutes([&] { rig.op->ReportAirStrikeUnderway(); }), "none");
    EXPECT_EQ(minutes([&] { rig.op->ReportArcTravelStarted(); }), "none");
}

TEST(RadioSupportReports, EachSupportReportSaysItsLines) {
    ReportRig rig;
    RadioOperator& op = *rig.op;
    const engine::Vector3 target{1.5f, 0, 1.3f};
    auto& view = *rig.own.unit->stats;
    view.artyStats = std::make_shared<ArtyUnitStats>();
    // Spoken as "n:5" by the report of completed rounds.
    view.artyStats->rounds = 5;
    auto& arty = rig.own.object->AddComponent<ArtyUnit>();
    // The accepted order names the square of this point, while the area supply report names the
    // unit's own, so the two squares are computed separately below.
    arty.firePoint = target;
    rig.own.unit->artillery = &arty;
    const std::string ownSquare = "sq:" + MapGrid::WorldToSquare({1.0f, 0, 1.0f})->ToString();
    const std::string targetSquare = "sq:" + MapGrid::WorldToSquare(target)->ToString();
    struct Case {
        const char* name;
        std::function<void()> send;
        Words tokens;
        // Defaults to Normal, so only the alarm hit row has to name a priority.
        MessagePriority priority = MessagePriority::Normal;
    };
    // Some reports share lines: arc travel speaks the air strike lines when unavailable or
    // returning, and an avoided alarm sounds the same as one without a hit. The alarm rows end in
    // a break and the over line, without a closing line.
    const std::vector<Case> cases = {
        {"order accepted", [&] { op.ReportArtyOrderAccepted(); },
         Normal({"fireMissionAcceptedLine", "pauseLine", targetSquare})},
        {"rounds complete", [&] { op.ReportFireMissionComplete(); }, Normal({"n:5", "roundsFiredLine"})},
        {"unable now", [&] { op.ReportUnableNow(); }, Normal({"unableNowLine"})},
        {"arc travel unavailable", [&] { op.ReportArcTravelUnavailable(); }, Normal({"airStrikeUnavailableLine"})},
        {"arc travel returning", [&] { op.ReportArcTravelReturning(); }, Normal({"airStrikeCompleteLine"})},
        {"cargo loaded", [&] { op.ReportCargoLoaded(); }, Normal({"cargoLoadedLine"})},
        {"no transport", [&] { op.ReportNoTransport(); }, Normal({"noTransportLine"})},
        {"no patient", [&] { op.ReportNoPatient(); }, Normal({"noPatientLine"})},
        {"area supply", [&] { op.ReportAreaSupply(); },
         Normal({"areaSupplyLine", "pauseLine", "positionLine", "pauseLine", ownSquare})},
        {"alarm hit", [&] { op.ReportAlarmHit(); },
         Join({kUrgentHeader, {"alarmHitLine", "breakLine", "urgentOverLine"}}), MessagePriority::Alarm},
        {"alarm no hit", [&] { op.ReportAlarmNoHit(); }, Join({kHeader, {"alarmNoHitLine", "breakLine", "overLine"}})},
        {"alarm avoided", [&] { op.ReportAlarmAvoided(); }, Join({kHeader, {"alarmNoHitLine", "breakLine", "overLine"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        const auto heard = rig.Heard();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(Texts(*heard[0]), c.tokens);
        EXPECT_EQ(heard[0]->priority, c.priority);
        EXPECT_EQ(heard[0]->kind, MessageKind::Generic);
    }
    // The unable-now answer is sent urgently: ahead of what waits.
    RadioNet::Get().onAir = true;
    op.ReportTired();
    // Sent after the tired report but found at the front of the queue, with its line at index 4
    // after the header.
    op.ReportUnableNow();
    ASSERT_EQ(op.queue.size(), 2u);
    EXPECT_EQ(Texts(*op.queue.front())[4], "unableNowLine");
}

// Needs come in a fixed order, reinforcements, fuel, ammunition, each behind a break. Wounded and
// used medical supplies share one line, so it is said once when both apply. Without any need the
// request is still sent.
TEST(RadioSupportReports, TheSupplyRequestNamesEachNeedInOrder) {
    struct Case {
        const char* name;
        bool wounded;
        bool supplies;
        bool fuel;
        bool ammo;
        Words needs;
    };
    const Case cases[] = {
        {"nothing", false, false, false, false, {}},
        {"ammunition only", false, false, false, true, {"breakLine", "needAmmoLine"}},
        {"wounded", true, false, false, false, {"breakLine", "needReinforcementsLine"}},
        {"medical supplies used", false, true, false, false, {"breakLine", "needReinforcementsLine"}},
        {"everything", true, true, true, true,
         {"breakLine", "needReinforcementsLine", "breakLine", "needFuelLine", "breakLine", "needAmmoLine"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportRig rig;
        UnitController& u = *rig.own.unit;
        auto& client = rig.own.object->AddComponent<BaseClientUnit>();
        client.stats = std::make_shared<BaseClientUnitStats>();
        // The client takes all four kinds, so which needs are named depends on the unit's state
        // alone.
        client.stats->takesReinforcement = client.stats->takesMedical = true;
        client.stats->takesFuel = client.stats->takesAmmunition = true;
        client.SetUnit(u);
        // The link is made in both directions by hand: the client knows its unit, and the unit
        // knows its client.
        u.baseClient = &client;
        auto& fuel = rig.own.object->AddComponent<FuelUnit>();
        u.fuel = &fuel;
        // Half a tank counts as a need and a full one does not; ammunition is set up in the same
        // way.
        fuel.SetFuel(c.fuel ? 0.5f : 1.0f);
        u.SetAmmo(c.ammo ? 0.5f : 1.0f);
        if (c.wounded) u.SetWoundedCount(1);
        if (c.supplies) {
            auto& medic = rig.own.object->AddComponent<MedicUnit>();
            medic.SetSuppliesUsed(1);
            u.medic = &medic;
        }
        // Discards whatever the changes above may have made the radio say, so that only the
        // request is compared.
        rig.Heard();
        rig.op->ReportSupplyNeeded();
        EXPECT_EQ(rig.HeardTexts(), std::vector<Words>{Normal(Join({{"supplyRequestLine"}, c.needs}))});
    }
}

TEST(RadioSupportReports, AScriptedLineIsTheLineAloneAheadOfReportsAndJoinsTheDelayedOptions) {
    ReportRig rig;
    auto& option = engine::GameObject::Create("Option").AddComponent<DialogueOption>();
    // Turned back on, against the rig's default, because the test later sends the same line twice
    // and must show that a scripted line is exempt.
    rig.op->lines->noRepeatAvoidance = false;
    RadioNet::Get().onAir = true;
    rig.op->ReportTired();
    rig.op->SendScripted(rig.op->lines->readyLine, option);
    // With the net busy the line cannot be spoken yet, so its option is entered in the hub's list
    // of delayed options.
    ASSERT_EQ(AirwavesHub::GetDelayedOptions()->size(), 1u);
    EXPECT_EQ(AirwavesHub::GetDelayedOptions()->front().get(), &option);
    RadioNet::Get().onAir = false;
    // The air is free again, and one message leaves the queue: the scripted line, although the
    // tired report was queued before it.
    rig.op->ProcessQueue();
    auto heard = rig.Heard();
    ASSERT_EQ(heard.size(), 1u);
    // A scripted line has neither header nor closing, just its own token.
    EXPECT_EQ(Texts(*heard[0]), Words{"readyLine"});
    EXPECT_EQ(heard[0]->priority, MessagePriority::Dialogue);
    EXPECT_EQ(heard[0]->dialogTarget.get(), &option);
    EXPECT_EQ(heard[0]->sender.get(), rig.op);
    // Never held back as a repeat.
    rig.op->SendScripted(rig.op->lines->readyLine, option);
    // The same line is heard a second time with repeat avoidance on.
    EXPECT_EQ(rig.Heard().size(), 1u);

    // Without a line: one error, and an empty message, so the dialogue still goes on.
    engine::LogCapture log;
    rig.op->SendScripted(nullptr, option);
    heard = rig.Heard();
    ASSERT_EQ(heard.size(), 1u);
    // The message carries no tokens but still names its option, which is what ties the dialogue to
    // it.
    EXPECT_TRUE(heard[0]->tokens.empty());
    EXPECT_EQ(heard[0]->dialogTarget.get(), &option);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"no line"}), 1);
}

// The operator asked is Alpha's throughout. Its carriers are followed outwards first, and the
// noise is then chosen from the state of the outermost unit reached, not from Alpha's own.
TEST(RadioSupportReports, TheBackgroundIsTheOutermostCarriersMovingHelicopterCombatOrCalmNoise) {
    ReportRig rig;
    auto a = rig.own;
    auto b = rig.Unit("Carrier", {1.2f, 0, 1.0f});
    auto c = rig.Unit("Outer", {1.4f, 0, 1.0f});
    for (auto* p : {&a, &b, &c}) {
        // Fetched from each object, since the rig's op members name only two of the three
        // operators.
        RadioOperator& op = *p->object->GetComponent<RadioOperator>();
        const std::string n = p->object->name();
        // Each set is named after its unit and state, so the clip's name shows both whose noise
        // was chosen and which kind.
        op.lines->calmNoiseClips = Clips(n + " calm");
        op.lines->combatNoiseClips = Clips(n + " combat");
        p->unit->SetOutOfPlay(true);
    }
    // Carry `passenger` in `carrier`.
    auto carry = [](testing::UnitParts& passenger, testing::UnitParts& carrier) {
        auto& t = passenger.object->AddComponent<Transportable>();
        passenger.unit->transportable = &t;
        // Reuses a hold the carrier already has, so that the unit keeps a single transporter.
        auto* hold = carrier.object->GetComponent<TransportUnit>();
        if (!hold) {
            hold = &carrier.object->AddComponent<TransportUnit>();
            hold->unit = carrier.unit;
            carrier.unit->transporter = hold;
        }
        // Being carried takes two facts on the passenger: the flag and the hold it is in. Together
        // with the unit links above they form the path from passenger to carrier.
        t.SetCarried(true);
        t.SetTransporter(hold);
    };
    auto clip = [&] {
        auto c = a.object->GetComponent<RadioOperator>()->GetBackgroundClip();
        return c ? c->name : std::string("none");
    };
    EXPECT_EQ(clip(), "Alpha calm");
    // Alpha stays in this combat state to the end, so each later clip that is not its combat noise
    // has taken precedence over it.
    a.unit->SetCombatState(CombatState::Engaging);
    EXPECT_EQ(clip(), "Alpha combat");
    a.unit->SetMoving(MoveState::Moving);
    EXPECT_EQ(clip(), "Alpha combat") << "moving without a moving set";
    // Once a moving set exists it wins over combat; without one, the moving unit fell back to the
    // combat noise.
    rig.op->lines->movingNoiseClips = Clips("Alpha moving");
    EXPECT_EQ(clip(), "Alpha moving");
    // Stopped again, so the helicopter noise below is compared with combat and not with movement.
    a.unit->SetMoving(MoveState::Stopped);
    auto& heli = a.object->AddComponent<HeliUnit>();
    heli.stats = std::make_shared<HeliUnitStats>();
    heli.stats->airborneSounds = Clips("Alpha rotor");
    a.unit->helicopter = &heli;
    // The airborne sounds come from the helicopter's stats, not from the operator's lines, and go
    // before the combat noise.
    EXPECT_EQ(clip(), "Alpha rotor");

    carry(a, b);
    // Alpha still has its helicopter and its combat state, but once it is carried the carrier's
    // calm state decides.
    EXPECT_EQ(clip(), "Carrier calm");
    carry(b, c);
    EXPECT_EQ(clip(), "Outer calm") << "twice carried";
    // A chain back to the first: the last new operator speaks, and the walk ends.
    carry(c, a);
    // The links now run Alpha, Carrier, Outer and back to Alpha. The walk stops on meeting an
    // operator it has already seen, so Outer is still the last one; without that stop it would not
    // end.
    EXPECT_EQ(clip(), "Outer calm");

    // Destroyed immediately, so the object is gone before the next question. Carrier is still
    // marked as carried, but the walk finds no unit behind the hold and stays with Carrier.
    engine::DestroyImmediate(*c.object);
    EXPECT_EQ(clip(), "Carrier calm") << "a carrier without its unit carries no further";
}

}  // namespace
}  // namespace game
