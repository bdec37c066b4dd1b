// The fuel and stamina meters: when fuel is used and what crossing the thresholds reports, silent
// refuelling and the fuel-use divisor's safe form; stamina's drain by distance, speed and ground,
// recovery at rest, its bounds, the fatigue roll and the body's speed factor.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/units/campaign_fake.h"
#include "tests/units/combat_rig.h"
#include "units/fuel_unit.h"
#include "units/stamina_unit.h"
#include "units/unit_body.h"
#include "units/unit_controller.h"

namespace game {
namespace {

using testing::CombatRig;
using testing::FakeCampaign;
using testing::Fighter;
using testing::UnitParts;

// A vehicle burning 0.1 fuel per game second while it consumes (the rig plays one game second a
// frame); its radio's low-supply threshold is 0.3.
struct Vehicle {
    CombatRig rig;
    std::shared_ptr<FuelUnitStats> values = std::make_shared<FuelUnitStats>();
    std::shared_ptr<QX_UniversalStatsSO> view = Fighter(0);
    UnitParts parts;
    FuelUnit* fuel = nullptr;
    int lows = 0;
    int empties = 0;

    explicit Vehicle(bool consumesWhileMoving = true) {
        values->consumptionRate = 0.1f;
        values->consumesWhileMoving = consumesWhileMoving;
        std::tie(parts, fuel) = rig.UnitWith<FuelUnit>("Truck", {1, 0, 1}, view, [this](FuelUnit& f) { f.stats = values; });
        parts.radio->SetThresholds(0.3f, 0.0f);
        fuel->onLow.AddListener([this] { ++lows; });
        fuel->onEmpty.AddListener([this] { ++empties; });
    }
    void Step() { rig.engine.Step(); }
};

TEST(FuelUnit, UsesFuelOnlyWhenTheDecisionSaysSo) {
    struct Case {
        bool consumesWhileMoving;
        bool moving;
        bool hookOn;  // StartConsuming called
        bool noConsumption;
        bool uses;
    };
    const Case cases[] = {
        {true, true, false, false, true},    {true, false, false, false, false},
        {true, false, true, false, false},   // the moving state overrides the hook
        {false, true, false, false, false},  // no hook called: never
        {false, false, true, false, true},   {false, true, true, false, true},
        {true, true, false, true, false},    {false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "while moving " << c.consumesWhileMoving << ", moving " << c.moving
                                          << ", hook " << c.hookOn << ", no consumption " << c.noConsumption);
        Vehicle v(c.consumesWhileMoving);
        v.view->unitStats->noConsumption = c.noConsumption;
        if (c.hookOn) v.fuel->StartConsuming();
        v.parts.unit->SetMoving(c.moving ? MoveState::Moving : MoveState::Stopped);
        v.Step();
        EXPECT_FLOAT_EQ(v.fuel->GetFuel(), c.uses ? 0.9f : 1.0f);
    }
}

TEST(FuelUnit, OneStepFromAboveTheThresholdToEmptyReportsLowThenEmpty) {
    Vehicle v(false);
    v.values->consumptionRate = 2.0f;
    v.fuel->StartConsuming();
    v.Step();
    EXPECT_EQ(v.fuel->GetFuel(), 0.0f);
    EXPECT_EQ(v.parts.radio->reports, (std::vector<std::string>{"fuel low", "out of fuel"}));
    EXPECT_EQ(v.lows, 1);
    EXPECT_EQ(v.empties, 1);
    EXPECT_FALSE(v.parts.unit->HasFuel());
    v.Step();
    EXPECT_EQ(v.parts.radio->reports.size(), 2u) << "an empty tank reports once";

    // Without a radio the empty event still fires, the low one does not.
    Vehicle quiet(false);
    quiet.parts.unit->radio = nullptr;
    quiet.values->consumptionRate = 2.0f;
    quiet.fuel->StartConsuming();
    quiet.Step();
    EXPECT_EQ(quiet.lows, 0);
    EXPECT_EQ(quiet.empties, 1);
}

TEST(FuelUnit, RefuellingIsSilentAndTheNextFallReportsAgain) {
    Vehicle v(false);
    v.fuel->StartConsuming();
    for (int i = 0; i < 8; ++i) v.Step();
    ASSERT_EQ(v.parts.radio->Count("fuel low"), 1);
    v.fuel->SetFuel(1.0f);
    EXPECT_EQ(v.parts.radio->reports.size(), 1u);
    for (int i = 0; i < 8; ++i) v.Step();
    EXPECT_EQ(v.parts.radio->Count("fuel low"), 2);

    // A unit type that consumes no fuel keeps its level, also against refuelling.
    v.view->unitStats->noConsumption = true;
    v.fuel->SetFuel(1.0f);
    EXPECT_LT(v.fuel->GetFuel(), 0.35f);
}

TEST(FuelUnit, ADivisorOfZeroOrLessIsASetUpErrorAndCountsAsOne) {
    for (float divisor : {0.0f, -2.0f}) {
        SCOPED_TRACE(divisor);
        Vehicle v;
        FakeCampaign& campaign = FakeCampaign::Install(true);
        campaign.statAnswers = {{9, divisor}, {8, 1.0f}};
        v.parts.unit->SetMoving(MoveState::Moving);
        v.Step();
        v.Step();
        EXPECT_FLOAT_EQ(v.fuel->GetFuel(), 0.8f);
        int errors = 0;
        for (const auto& e : v.rig.log.entries()) errors += e.level == engine::LogLevel::Error && e.text.find("divisor") != std::string::npos;
        EXPECT_EQ(errors, 1);
    }
}

// A soldier unit whose stamina module recovers 0.01 per game second and rolls for fatigue after
// 0.5 of drain; its radio's low-supply threshold is 0.3.
struct Walker {
    CombatRig rig;
    std::shared_ptr<StaminaUnitStats> values = std::make_shared<StaminaUnitStats>();
    std::shared_ptr<QX_UniversalStatsSO> view = Fighter(0);
    UnitParts parts;
    StaminaUnit* stamina = nullptr;

    Walker() {
        values->recoveryRate = std::make_shared<ConfigEntity>();
        values->recoveryRate->defaultFloat = 0.01f;
        values->fatigueRollThreshold = std::make_shared<ConfigEntity>();
        values->fatigueRollThreshold->defaultFloat = 0.5f;
        std::tie(parts, stamina) = rig.UnitWith<StaminaUnit>("Rifles", {0, 0, 0}, view, [this](StaminaUnit& s) { s.stats = values; });
        parts.radio->SetThresholds(0.3f, 0.0f);
        rig.engine.Step();  // the frame time of the ticks below
        parts.unitBody->currentNode.reset();  // no node under the body: penalty 1
    }
    // The unit walks `distance` world units along +x in one tick.
    void Walk(float distance) {
        parts.unit->SetMoving(MoveState::Moving);
        parts.object->transform().SetPosition(parts.object->transform().position() + engine::Vector3{distance, 0, 0});
        stamina->Tick();
    }
};

TEST(StaminaUnit, DrainsByDistanceSpeedAndGround) {
    Walker w;
    w.parts.unitBody->SetSpeedMode(SpeedMode::Fast);
    w.parts.unitBody->currentNode = engine::nav::PathNode{{}, 0, 2};
    w.parts.radio->SetThresholds(0.1f, 0.0f);
    w.Walk(100.0f);
    EXPECT_NEAR(w.stamina->GetStamina(), 0.4f, 1e-5f) << "100 x 0.003 x 2";
    EXPECT_FLOAT_EQ(w.parts.unitBody->speedFactor, w.stamina->GetStamina());

    w.parts.unitBody->SetSpeedMode(SpeedMode::Normal);
    w.parts.unitBody->currentNode.reset();
    w.Walk(100.0f);
    EXPECT_NEAR(w.stamina->GetStamina(), 0.3f, 1e-5f) << "normal speed, no node: 100 x 0.001 x 1";

    // The campaign's terrain factor multiplies the drain when the unit type enables it.
    w.view->unitStats->staminaTerrainEnabled = true;
    w.view->unitStats->staminaTerrainFactor = 0.5f;
    w.Walk(100.0f);
    EXPECT_NEAR(w.stamina->GetStamina(), 0.25f, 1e-5f);
}

TEST(StaminaUnit, RecoversOnlyWhileNotMovingAndStaysWithinItsBounds) {
    Walker w;
    w.stamina->SetStamina(0.5f);
    w.parts.unit->SetMoving(MoveState::Moving);
    w.stamina->Tick();
    EXPECT_EQ(w.stamina->GetStamina(), 0.5f) << "standing still while moving: no drain, no recovery";
    w.parts.unit->SetMoving(MoveState::Stopped);
    w.stamina->Tick();
    EXPECT_FLOAT_EQ(w.stamina->GetStamina(), 0.51f);
    w.stamina->SetStamina(0.995f);
    w.stamina->Tick();
    EXPECT_EQ(w.stamina->GetStamina(), 1.0f);

    // A unit type that consumes nothing skips the drain (and the body's factor) but recovers.
    w.view->unitStats->noConsumption = true;
    w.stamina->SetStamina(0.5f);
    w.parts.unitBody->SetSpeedFactor(0.9f);
    w.Walk(100.0f);
    EXPECT_EQ(w.stamina->GetStamina(), 0.5f);
    EXPECT_EQ(w.parts.unitBody->speedFactor, 0.9f);
}

TEST(StaminaUnit, FallingThroughTheThresholdsReportsAndGivesCampaignStatuses) {
    Walker w;
    FakeCampaign& campaign = FakeCampaign::Install(true);
    campaign.statAnswers = {{21, 1.0f}};  // the maximum stamina
    w.view->unitId = 42;
    w.Walk(750.0f);  // 0.75 of drain: past the fatigue threshold, and below the low one
    EXPECT_EQ(w.parts.radio->reports, (std::vector<std::string>{"tired"}));
    w.Walk(400.0f);  // 0.4 more: past 0, clamped
    EXPECT_EQ(w.parts.radio->reports, (std::vector<std::string>{"tired", "exhausted"}));
    EXPECT_EQ(w.stamina->GetStamina(), 0.0f);
    using Op = CampaignManager::CampaignCall::Operation;
    EXPECT_EQ(campaign.Operations(), (std::vector<Op>{Op::RollRandomSoldierStatus, Op::ApplyRandomSoldierStatus,
                                                      Op::ApplyRandomSoldierStatus}));
    for (const auto& call : campaign.calls) EXPECT_EQ(call.unitId, 42);
    EXPECT_NEAR(w.stamina->fatigueSinceRoll, 0.4f, 1e-5f) << "reset at the roll";

    // Without a radio there are no reports and no statuses, but the rolls go on.
    Walker quiet;
    FakeCampaign& second = FakeCampaign::Install(true);
    second.statAnswers = {{21, 1.0f}};
    quiet.parts.unit->radio = nullptr;
    quiet.Walk(600.0f);
    EXPECT_EQ(second.Operations(), (std::vector<Op>{Op::RollRandomSoldierStatus}));
}

// Fuel and stamina are low once they fall to the low-supply threshold (stopping on it counts),
// and empty once they fall to 0; each from above.
TEST(FuelAndStamina, LowAtMostAtTheThresholdAndEmptyAtZero) {
    struct Case {
        float start;
        float below;  // the threshold's distance below the value after the step
        bool low;
        bool empty;
    };
    const Case cases[] = {
        {0.4f, 0.0f, true, false},     // lands on the threshold
        {0.4f, 0.001f, false, false},  // stays above it
        {0.1f, 1.0f, false, true},     // lands on 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " " << c.below);
        Vehicle v(false);
        v.fuel->SetFuel(c.start);
        v.parts.radio->SetThresholds(c.start - 0.1f - c.below, 0.0f);  // 0.1 a step, as the module takes it
        v.fuel->StartConsuming();
        v.Step();
        EXPECT_EQ(v.parts.radio->Count("fuel low"), c.low ? 1 : 0);
        EXPECT_EQ(v.parts.radio->Count("out of fuel"), c.empty ? 1 : 0);

        Walker w;
        w.stamina->SetStamina(c.start);
        w.Walk(100.0f);  // learn the drain of this walk
        const float drain = w.stamina->lastDrain;
        Walker again;
        const float start = c.empty ? drain : c.start;
        again.stamina->SetStamina(start);
        again.parts.radio->SetThresholds(c.empty ? -1.0f : start - drain - c.below, 0.0f);
        again.Walk(100.0f);
        EXPECT_EQ(again.stamina->nextStamina, c.empty ? 0.0f : start - drain);
        EXPECT_EQ(again.parts.radio->Count("tired"), c.low ? 1 : 0);
        EXPECT_EQ(again.parts.radio->Count("exhausted"), c.empty ? 1 : 0);
    }
}

}  // namespace
}  // namespace game
