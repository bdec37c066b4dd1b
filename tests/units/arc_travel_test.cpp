/*
 * Flies a recon unit from its home to a target and back, and checks its position, ranges and radio
 * reports at the frames where the flight changes state. A test makes a unit, sets the aim point,
 * orders the flight and then steps the engine, which carries the module through the outbound leg,
 * the loiter, the return leg and the cooldown. The aim point has to be set before the order.
 * Refused orders and a unit lacking recon stats are covered too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/debug.h"
#include "tests/units/unit_rig.h"
#include "units/arc_travel.h"
#include "units/recon_unit_stats.h"

namespace game {
namespace {

using engine::Vector3;
using testing::UnitParts;
using testing::UnitRig;

// The rig runs at game speed 60: one frame is one game second.
class ArcFlight : public ::testing::Test {
protected:
    // The unit is made unspawned so that the module is already attached when Spawn runs. The plain
    // ranges of 300 and 200 differ from the recon ranges, so a test can tell which set is in
    // force.
    UnitParts MakeRecon(bool readyAtStart = true, bool orderable = true) {
        auto view = UnitRig::MakeView(0.8f, 1.4f, 2.5f);
        view->unitStats->sightRange = 300.0f;
        view->unitStats->weaponRange = 200.0f;
        view->reconStats = std::make_shared<ReconUnitStats>();
        view->reconStats->speed = 0.006f;
        view->reconStats->loiterTime = 600.0f;
        view->reconStats->cooldown = 1200.0f;
        view->reconStats->sightRange = 3000.0f;
        view->reconStats->weaponRange = 2500.0f;
        view->reconStats->readyAtStart = readyAtStart;
        view->reconStats->orderable = orderable;
        UnitParts p = rig.MakeUnit("Recon", {1, 0, 1}, view, false);
        arc = &p.object->AddComponent<ArcTravel>();
        p.unit->Spawn();
        return p;
    }
    void FlyTo(Vector3 aim) {
        arc->aimPoint = aim;
        arc->StartFlight();
    }
    UnitRig rig;
    // Points at the module of the unit made last, so another MakeRecon call redirects FlyTo to the
    // new unit.
    ArcTravel* arc = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(ArcFlight, FlightTimeFollowsTheDistanceWithinTwoMinutesAndAnHour) {
    const struct {
        Vector3 aim;
        float seconds;
    } cases[] = {
        {{1.3f, 0, 1}, 120.0f},   // 0.3 units: 50 s by distance, lengthened
        {{31, 0, 1}, 3600.0f},    // 30 units: 5000 s, shortened
        {{1, 0, 2.2f}, 200.0f},   // 1.2 units: as the distance gives
    };
    for (const auto& c : cases) {
        UnitParts p = MakeRecon();
        FlyTo(c.aim);
        EXPECT_NEAR(arc->GetFlightTime(), c.seconds, 1e-2f);
        EXPECT_EQ(p.radio->Count("flight departing"), 1);
    }
}

TEST_F(ArcFlight, FliesAnArcLoitersWithFullRangesReturnsAndReportsReadyOnce) {
    UnitParts p = MakeRecon();
    EXPECT_EQ(p.unit->sightRangeOverride, 1.0f) << "away from a target it sees practically nothing";
    EXPECT_EQ(p.unit->weaponRangeOverride, 1.0f);
    EXPECT_EQ(p.unit->fireRangeOverride, 0.0f);

    const Vector3 home{1, 0, 1}, aim{1, 0, 2.2f};  // 200 s
    FlyTo(aim);
    ExpectNear(p.unit->Position(), home, "t = 0");
    rig.engine.Step(100);
    // Half-way along the arc about the origin: the mean length at the mean angle, not the
    // straight line's midpoint (1, 0, 1.6).
    const float a0 = std::atan2(1.0f, 1.0f), a1 = std::atan2(2.2f, 1.0f);
    // The lengths 1.414 and 2.417 average to 1.915 and the angles 45 and 65.6 degrees to 55.3,
    // which puts the unit near (1.091, 0, 1.574). That is 0.09 off the straight line's x, far more
    // than the tolerance of 0.001.
    const float r = 0.5f * (std::sqrt(2.0f) + std::sqrt(1 + 2.2f * 2.2f));
    ExpectNear(p.unit->Position(), {r * std::cos(0.5f * (a0 + a1)), 0, r * std::sin(0.5f * (a0 + a1))}, "t = 0.5");
    ExpectNear(p.body->transform().position(), p.unit->Position(), "the body flies along");
    rig.engine.Step(100);
    ExpectNear(p.unit->Position(), aim, "t = 1");
    EXPECT_EQ(p.radio->Count("over target"), 0) << "arrives on the frame after the leg time is used up";
    rig.engine.Step();
    EXPECT_EQ(p.radio->Count("over target"), 1);
    EXPECT_TRUE(arc->IsLoitering());
    EXPECT_EQ(p.unit->sightRangeOverride, 3000.0f) << "the recon asset's ranges over the target";
    EXPECT_EQ(p.unit->weaponRangeOverride, 2500.0f);

    rig.engine.Step(599);  // the arrival frame counted the first second
    EXPECT_EQ(p.radio->Count("returning"), 0);
    // The loiter timer has to pass 600 s, not just reach it, so the return starts one frame after
    // the 600th counted second.
    rig.engine.Step();
    EXPECT_EQ(p.radio->Count("returning"), 1) << "after 600 s over the target";
    EXPECT_FALSE(arc->IsLoitering());
    EXPECT_EQ(p.unit->sightRangeOverride, 1.0f);
    EXPECT_TRUE(arc->returning);

    // The return leg counts the cooldown: an order now is refused.
    arc->StartFlight();
    EXPECT_EQ(p.radio->Count("flight refused"), 1);
    // 200 frames use up the return leg, and one more makes the arrival, as on the way out.
    rig.engine.Step(201);
    ExpectNear(p.unit->Position(), home, "back home");
    EXPECT_FALSE(arc->returning);
    EXPECT_EQ(p.radio->Count("flight ready"), 0);
    rig.engine.Step(1200);
    EXPECT_EQ(p.radio->Count("flight ready"), 1) << "ready once the cooldown has passed";
    rig.engine.Step(100);
    EXPECT_EQ(p.radio->Count("flight ready"), 1) << "and only once";
    FlyTo(aim);
    EXPECT_EQ(p.radio->Count("flight departing"), 2);
}

TEST_F(ArcFlight, RefusesWhenNotOrderableOrNotReadyAtStart) {
    UnitParts closed = MakeRecon(true, false);
    FlyTo({1, 0, 2});
    EXPECT_EQ(closed.radio->Count("flight refused"), 1);
    EXPECT_FALSE(arc->outbound);

    UnitParts late = MakeRecon(false, true);
    FlyTo({1, 0, 2});
    EXPECT_EQ(late.radio->Count("flight refused"), 1) << "the first flight waits for a full cooldown";
    // One frame more than the 1200 s cooldown. arc now belongs to the second unit, so the order
    // below goes to that one and not to the closed unit.
    rig.engine.Step(1201);
    EXPECT_EQ(late.radio->Count("flight ready"), 1);
    FlyTo({1, 0, 2});
    EXPECT_TRUE(arc->outbound);
}

TEST_F(ArcFlight, SetTargetAimsAtTheSquareCentre) {
    MakeRecon();
    // The second number gives x and the first z: 105 is the sixth square along x, centred at 1.1,
    // and 110 the eleventh along z, centred at 2.1. SetTarget also starts the flight by itself.
    arc->SetTarget(GridSquare(110, 105));
    ExpectNear(arc->aimPoint, {0.1f + 0.2f * 5, 0, 0.1f + 0.2f * 10}, "square centre");
    EXPECT_TRUE(arc->outbound);
}

// The error is logged at spawn. Later orders and frames stay silent: they add no log line, and the
// radio does not even report a refusal.
TEST_F(ArcFlight, WithoutReconStatsLogsAnErrorAndStaysPut) {
    UnitParts p = rig.MakeUnit("Plain", {1, 0, 1}, nullptr, false);
    auto& module = p.object->AddComponent<ArcTravel>();
    p.unit->Spawn();
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error, {"reconStats"}), 1);
    module.aimPoint = {2, 0, 2};
    module.StartFlight();
    rig.engine.Step(5);
    ExpectNear(p.unit->Position(), {1, 0, 1}, "no flight");
    EXPECT_TRUE(p.radio->reports.empty());
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error, {"reconStats"}), 1) << "logged once";
}

}  // namespace
}  // namespace game
