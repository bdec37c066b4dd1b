/*
 * Checks what the getters of a unit's stats view return from its assets and how a campaign changes
 * that. Some getters ask the campaign only while it is active, others ask it even when it is off,
 * and both pass an asset value or a default along as fallback. FakeCampaign answers with fixed
 * values and records each question in asked, so the tests can compare stat number, unit id and
 * fallback. Further tests cover recon and helicopter assets, which replace figures of the unit
 * type, and assets that are absent. The last one loads the demo's real views from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/register_game_types.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "tests/units/campaign_fake.h"
#include "units/qx_universal_stats_so.h"

namespace game {
namespace {

using testing::FakeCampaign;

// Builds a view in memory with its assets attached, except the recon and helicopter ones, which
// tests add when they need them. Related figures differ, such as sight 2500, weapon range 600 and
// fire range 400, so a getter that reads the wrong field fails.
class StatsView : public ::testing::Test {
protected:
    StatsView() {
        view.unitStats = std::make_shared<UnitStats>();
        view.movementStats = std::make_shared<MovementStats>();
        view.artyStats = std::make_shared<ArtyUnitStats>();
        view.transportStats = std::make_shared<TransportUnitStats>();
        view.airStrikeStats = std::make_shared<AirStrikeUnitStats>();
        view.medicStats = std::make_shared<MedicUnitStats>();
        // The campaign rows expect this id in every question.
        view.unitId = 42;
        UnitStats& u = *view.unitStats;
        u.strength = 36;
        u.firepower = 1.5f;
        u.protection = 0.8f;
        u.startingMorale = 0.9f;
        u.lossMoraleImpact = 2.0f;
        u.sightRange = 2500.0f;
        u.weaponRange = 600.0f;
        u.fireRange = 400.0f;
        u.maxAmmunition = 1.2f;
        u.moraleRecoveryRate = 0.002f;
        u.superiorityFactor = 0.5f;
        MovementStats& m = *view.movementStats;
        m.speedMode0 = 0.5f;
        m.speedMode1 = 1.0f;
        m.speedMode2 = 2.0f;
        m.terrainPenaltyWeight = 3.0f;
        view.transportStats->loadTime = 120.0f;
        view.transportStats->unloadTime = 60.0f;
    }

    engine::Engine engine;
    QX_UniversalStatsSO view;
};

TEST_F(StatsView, OutsideACampaignEveryGetterReturnsTheAssetValue) {
    // A campaign manager is present but not active, unlike in the test where none is installed.
    FakeCampaign& campaign = FakeCampaign::Install(false);
    EXPECT_FLOAT_EQ(view.GetMaxAmmunition(), 1.2f);
    EXPECT_FLOAT_EQ(view.GetFirepower(), 1.5f);
    EXPECT_FLOAT_EQ(view.GetSightRange(), 2500.0f);
    EXPECT_FLOAT_EQ(view.GetSpeedMode1(), 1.0f);
    EXPECT_FLOAT_EQ(view.GetTerrainPenaltyWeight(), 3.0f);
    EXPECT_FLOAT_EQ(view.GetStartingMorale(), 0.9f);
    EXPECT_FLOAT_EQ(view.GetSupportBonus(), 0.0f);
    EXPECT_FLOAT_EQ(view.GetEnemySupportMalus(), 0.0f);
    EXPECT_FLOAT_EQ(view.GetTerrainFactorScale(), 1.0f);
    EXPECT_EQ(view.GetMedicSupplies(), 5);
    // Equal return values would not show a needless question, so the record is checked too: no
    // stat may have been asked.
    for (const auto& ask : campaign.asked) EXPECT_NE(ask.what, "stat") << "stat " << ask.stat << " asked";
}

// One row per campaign-modified getter: which stat it asks for, with which default, and what it
// makes of the campaign's answer (4.0 for every stat).
struct CampaignRow {
    const char* getter;
    std::function<float(const QX_UniversalStatsSO&)> read;
    int stat;
    // The default handed to the campaign: the asset's own value where the answer replaces it, and
    // a neutral 1 or 0 where the answer is a factor or a bonus.
    float fallback;
    float result;
};

// Most answers are returned as they are. Others act on the asset value: the superiority factor
// gives 0.5 * 4 = 2 and speed mode 2 gives 2 * 4 = 8, while times and burdens are divided, so
// loading takes 120 / 4 = 30, the loss impact is 2 / 4 = 0.5 and the terrain weight 3 / 4 = 0.75.
// Both transport times share stat 12, and the two speed modes share 17.
TEST_F(StatsView, InAnActiveCampaignEachGetterAsksItsOwnStat) {
    FakeCampaign& campaign = FakeCampaign::Install(true);
    const std::vector<CampaignRow> rows = {
        {"MaxAmmunition", [](auto& v) { return v.GetMaxAmmunition(); }, 0, 1.2f, 4.0f},
        {"Firepower", [](auto& v) { return v.GetFirepower(); }, 1, 1.5f, 4.0f},
        {"FireRange", [](auto& v) { return v.GetFireRange(); }, 2, 400.0f, 4.0f},
        {"ArtyReload", [](auto& v) { return v.GetArtyReload(); }, 3, 240.0f, 4.0f},
        {"Protection", [](auto& v) { return v.GetProtection(); }, 4, 0.8f, 4.0f},
        {"AirStrikeDelay", [](auto& v) { return v.GetAirStrikeDelay(); }, 5, 360.0f, 4.0f},
        {"CrossfireScale", [](auto& v) { return v.GetCrossfireScale(); }, 6, 1.0f, 4.0f},
        {"CrossfireScaleAlt", [](auto& v) { return v.GetCrossfireScaleAlt(); }, 7, 1.0f, 4.0f},
        {"MaxFuel", [](auto& v) { return v.GetMaxFuel(); }, 8, 1.0f, 4.0f},
        {"FuelUseDivisor", [](auto& v) { return v.GetFuelUseDivisor(); }, 9, 1.0f, 4.0f},
        {"SuperiorityFactor", [](auto& v) { return v.GetSuperiorityFactor(); }, 10, 1.0f, 2.0f},
        {"WeaponRange", [](auto& v) { return v.GetWeaponRange(); }, 11, 600.0f, 4.0f},
        {"TransportLoadTime", [](auto& v) { return v.GetTransportLoadTime(); }, 12, 1.0f, 30.0f},
        {"TransportUnloadTime", [](auto& v) { return v.GetTransportUnloadTime(); }, 12, 1.0f, 15.0f},
        {"SupportBonus", [](auto& v) { return v.GetSupportBonus(); }, 13, 0.0f, 4.0f},
        {"EnemySupportMalus", [](auto& v) { return v.GetEnemySupportMalus(); }, 14, 0.0f, 4.0f},
        {"LossMoraleImpact", [](auto& v) { return v.GetLossMoraleImpact(); }, 15, 1.0f, 0.5f},
        {"MoraleRecoveryRate", [](auto& v) { return v.GetMoraleRecoveryRate(); }, 16, 1.0f, 0.008f},
        {"SpeedMode0", [](auto& v) { return v.GetSpeedMode0(); }, 17, 1.0f, 2.0f},
        {"SpeedMode2", [](auto& v) { return v.GetSpeedMode2(); }, 17, 1.0f, 8.0f},
        {"AirStrikeRadius", [](auto& v) { return v.GetAirStrikeRadius(); }, 18, 200.0f, 4.0f},
        {"ArtyMaxRange", [](auto& v) { return v.GetArtyMaxRange(); }, 19, 15.0f, 4.0f},
        {"SightRange", [](auto& v) { return v.GetSightRange(); }, 20, 2500.0f, 4.0f},
        {"MaxStamina", [](auto& v) { return v.GetMaxStamina(); }, 21, 1.0f, 4.0f},
        {"TerrainFactorScale", [](auto& v) { return v.GetTerrainFactorScale(); }, 22, 1.0f, 4.0f},
        {"TerrainPenaltyWeight", [](auto& v) { return v.GetTerrainPenaltyWeight(); }, 23, 1.0f, 0.75f},
        {"MedicSupplies", [](auto& v) { return static_cast<float>(v.GetMedicSupplies()); }, 24, 5.0f, 4.0f},
        {"MineAvoidance", [](auto& v) { return v.GetMineAvoidance(); }, 25, 1.0f, 4.0f},
        {"ArtyRoundDamage", [](auto& v) { return v.GetArtyRoundDamage(); }, 27, 5.0f, 4.0f},
        {"ArtyBlastRadius", [](auto& v) { return v.GetArtyBlastRadius(); }, 28, 0.5f, 4.0f},
    };
    for (const CampaignRow& row : rows) {
        // Drops the previous row's question, so the count below belongs to this getter.
        campaign.asked.clear();
        EXPECT_FLOAT_EQ(row.read(view), row.result) << row.getter;
        // Must stop the test when it fails, because the next lines index the first entry.
        ASSERT_EQ(campaign.asked.size(), 1u) << row.getter;
        EXPECT_EQ(campaign.asked[0].what, "stat") << row.getter;
        EXPECT_EQ(campaign.asked[0].stat, row.stat) << row.getter;
        EXPECT_EQ(campaign.asked[0].unitId, 42) << row.getter;
        EXPECT_FLOAT_EQ(campaign.asked[0].fallback, row.fallback) << row.getter;
    }
}

TEST_F(StatsView, CampaignUnitStartsWithFullMeters) {
    FakeCampaign::Install(true);
    // The asset says 0.9, but an active campaign starts the unit at 1.0.
    EXPECT_FLOAT_EQ(view.GetStartingMorale(), 1.0f);
}

// The fake answers numbers with 7 and schedules with true, values the fixture's assets do not give
// for strength. The checks by index rely on the order of the calls above them: 0 is strength, 2
// the available soldiers, and 4 to 6 the three schedules.
TEST_F(StatsView, StrengthSoldierCountsAndSchedulesAskTheCampaignEvenWhenItIsOff) {
    FakeCampaign& campaign = FakeCampaign::Install(false);
    EXPECT_EQ(view.GetStrength(), 7);
    EXPECT_EQ(view.GetTargetStrength(), 7);
    EXPECT_EQ(view.GetAvailableSoldiers(), 7);
    EXPECT_EQ(view.GetDeadSoldiers(), 7);
    EXPECT_TRUE(view.GetWoundedOnly());
    EXPECT_TRUE(view.GetIgnoresAmmunition());
    EXPECT_TRUE(view.GetMovesUnderFire());
    ASSERT_EQ(campaign.asked.size(), 7u);
    EXPECT_FLOAT_EQ(campaign.asked[0].fallback, 36.0f) << "strength defaults to the unit type's soldiers";
    EXPECT_EQ(campaign.asked[2].what, "count");
    // Soldier counts have no asset value behind them, so their fallback is 0.
    EXPECT_FLOAT_EQ(campaign.asked[2].fallback, 0.0f);
    EXPECT_EQ(campaign.asked[4].stat, 'A');
    EXPECT_EQ(campaign.asked[5].stat, 'B');
    EXPECT_EQ(campaign.asked[6].stat, 'C');
}

TEST_F(StatsView, WithoutACampaignManagerTheAlwaysRowsLogAndKeepTheAssetValue) {
    engine::LogCapture log;
    // Set to true so that falling back to the asset can be told from a plain false.
    view.unitStats->movesUnderFire = true;
    EXPECT_EQ(view.GetStrength(), 36);
    EXPECT_TRUE(view.GetMovesUnderFire());
    EXPECT_FLOAT_EQ(view.GetFirepower(), 1.5f) << "gated rows do not ask a missing campaign";
    // One error each for strength and movement under fire. Firepower adds none, because it first
    // checks for an active campaign.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"CampaignManager"}), 2);
}

// A default recon asset brings sight 1500 and weapon range 1200 in place of the unit type's 2500
// and 600. The campaign then has to receive 1500 as its fallback, which shows that the replacement
// comes before the question.
TEST_F(StatsView, ReconRangesReplaceTheUnitTypeRangesAndTakeTheCampaignBonus) {
    view.reconStats = std::make_shared<ReconUnitStats>();
    EXPECT_FLOAT_EQ(view.GetSightRange(), 1500.0f);
    EXPECT_FLOAT_EQ(view.GetWeaponRange(), 1200.0f);
    FakeCampaign& campaign = FakeCampaign::Install(true);
    // The result is ignored, as the recorded question is what counts here.
    view.GetSightRange();
    ASSERT_EQ(campaign.asked.size(), 1u);
    EXPECT_FLOAT_EQ(campaign.asked[0].fallback, 1500.0f);
}

// The helicopter's figures replace the unit type's 1.5 and 0.8 in every state. Landed has its own
// pair, 0.5 and 1.0, and the raw value 2 is treated like airborne.
TEST_F(StatsView, HelicopterFirepowerFollowsItsFlightState) {
    view.heliStats = std::make_shared<HeliUnitStats>();
    const struct {
        FlightState state;
        float firepower, protection;
    } cases[] = {{FlightState::Airborne, 3.0f, 3.0f}, {FlightState::Landed, 0.5f, 1.0f}, {FlightState{2}, 3.0f, 3.0f}};
    for (const auto& c : cases) {
        const int state = static_cast<int>(c.state);
        // The view reads the state on each call, so the change takes effect without a refresh.
        view.heliStats->flightState = c.state;
        EXPECT_FLOAT_EQ(view.GetFirepower(), c.firepower) << "state " << state;
        EXPECT_FLOAT_EQ(view.GetProtection(), c.protection) << "state " << state;
    }
}

TEST_F(StatsView, AMissingRequiredAssetFailsNamingItAndOptionalOnesMayBeEmpty) {
    view.name = "rifles";
    view.movementStats.reset();
    try {
        view.GetSpeedMode1();
        // Reached only if the getter returns normally. FAIL leaves the test, so the checks after
        // the block are then skipped.
        FAIL() << "no exception";
    } catch (const MissingStatsAsset& e) {
        // The message has to name both the empty field and the view, so that broken content can be
        // found.
        EXPECT_NE(std::string(e.what()).find("movementStats"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("rifles"), std::string::npos);
    }
    // The fixture sets no recon asset. A getter that cannot work without one throws, while the
    // optional terrain modifiers come back as null.
    EXPECT_THROW(view.GetReconSpeed(), MissingStatsAsset);
    EXPECT_EQ(view.GetTerrainModifiers(), nullptr);
}

// Every unit type of the demo content loads, and its view reaches its unit and movement assets.
TEST(UnitContent, EveryStatsViewOfTheDemoLoads) {
    engine::Engine engine;
    // The data path and the registered types have to be in place before the first asset is loaded.
    engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    RegisterGameTypes();
    const std::filesystem::path folder = std::filesystem::path(CALLSIGN_SOURCE_DIR) / "data/assets/units/views";
    int views = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Asset paths are relative and carry no extension, hence the stem of the file name.
        const std::string path = "units/views/" + entry.path().stem().string();
        std::string error;
        auto view = engine::Assets().Load<QX_UniversalStatsSO>(path, &error);
        // Stops at the first view that fails to load, since the checks below dereference it.
        ASSERT_TRUE(view) << path << ": " << error;
        EXPECT_TRUE(view->unitStats) << path;
        ASSERT_TRUE(view->movementStats) << path;
        // The three speeds must rise strictly, so equal values in an asset fail as well.
        EXPECT_GT(view->movementStats->speedMode1, view->movementStats->speedMode0) << path;
        EXPECT_GT(view->movementStats->speedMode2, view->movementStats->speedMode1) << path;
        ++views;
    }
    // Guards against an empty folder, where the loop would check nothing and pass.
    EXPECT_GE(views, 5);
}

}  // namespace
}  // namespace game
