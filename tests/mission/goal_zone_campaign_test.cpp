// The soldier-campaign effects of a goal zone's completion: which campaign calls it makes, in
// which order and under which conditions, and how scene files set the campaign fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "campaign/qx_glosary_so.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_unit_so.h"
#include "mission/goal_zone.h"
#include "mission_rig.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "tests/support/temp_dir.h"
#include "tests/units/campaign_fake.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using Call = CampaignManager::CampaignCall;
using Op = Call::Operation;
using testing::FakeCampaign;

// Makes a campaign asset in memory, without a file, with only its id set. The ids in these tests
// differ from one another, so a call that took its id from the wrong field shows up in the
// comparison.
template <class T>
std::shared_ptr<T> WithId(int id) {
    auto asset = std::make_shared<T>();
    asset->id = id;
    return asset;
}

// The id of a zone's campaign asset as its campaign type (-1 when it is of another type).
template <class T>
int IdOf(const std::shared_ptr<engine::Asset>& asset) {
    // The cast also gives null for an empty pointer, so -1 covers an unset field as well as a
    // wrong type.
    const auto typed = std::dynamic_pointer_cast<T>(asset);
    return typed ? typed->id : -1;
}

// Each test gets a fresh engine from the fixture, which must exist before Zone() creates its
// object. The zone is of the Manual kind, which has nothing to check, so it completes only where a
// test calls Complete().
class GoalZoneCampaign : public ::testing::Test {
protected:
    static GoalZone& Zone() {
        auto& zone = GameObject::Create("Zone").AddComponent<GoalZone>();
        zone.kind = GoalZoneKind::Manual;
        return zone;
    }
    engine::Engine engine;
};

// Sets the whole range of campaign fields on one zone and compares the full call list, arguments
// and order included.
TEST_F(GoalZoneCampaign, EveryFieldSetMakesTheCallsInTheirOrderBetweenTheNamedEventAndTheEnd) {
    auto& fake = FakeCampaign::Install(true);
    GoalZone& zone = Zone();
    zone.glossaryEntry = WithId<QX_GlosarySO>(21);
    zone.campaignUnit = WithId<QX_UnitSO>(3);
    zone.pointAwards = {{4, 10}, {5, 20}};
    zone.traitToAdd = WithId<QX_PerkSO>(31);
    zone.traitToRemove = WithId<QX_PerkSO>(32);
    zone.soldier = WithId<QX_SoldierSO>(41);
    zone.logTraitChange = true;
    zone.lostUnit = WithId<QX_UnitSO>(6);
    zone.lostWithCasualties = true;
    zone.clearTraits = true;
    // Starts at a count the listener cannot record here, so a named event that is not raised fails
    // the comparison with 0 below instead of passing by accident.
    std::size_t callsAtNamedEvent = 99;
    zone.onCompletedNamed.AddListener([&](std::string) { callsAtNamedEvent = fake.calls.size(); });

    zone.Complete();
    // Clearing unit 3's traits comes first; if it came after AddUnitTrait it would wipe the trait
    // just given. Trait 31 goes to both the soldier and the unit, while trait 32 is taken from the
    // soldier alone. The two awards keep the order of pointAwards.
    const std::vector<Call> expected = {
        {.operation = Op::ClearUnitTraits, .unitId = 3},
        {.operation = Op::UnlockGlossaryEntry, .entryId = 21},
        {.operation = Op::MarkUnitDeployed, .unitId = 3},
        {.operation = Op::AwardUnitPoints, .unitId = 4, .points = 10},
        {.operation = Op::AwardUnitPoints, .unitId = 5, .points = 20},
        {.operation = Op::AddSoldierTrait, .soldierId = 41, .traitId = 31, .flag = true},
        {.operation = Op::AddUnitTrait, .unitId = 3, .traitId = 31, .flag = true},
        {.operation = Op::RemoveSoldierTrait, .soldierId = 41, .traitId = 32, .flag = true},
        {.operation = Op::MarkUnitLost, .unitId = 6, .flag = true},
    };
    EXPECT_EQ(fake.calls, expected);
    EXPECT_EQ(callsAtNamedEvent, 0u) << "the campaign effects follow onCompletedNamed";
    EXPECT_TRUE(zone.completedOnce && zone.GetSatisfied());

    // The zone has already completed once, so the count must stay at the nine calls of that first
    // completion.
    zone.disabled = true;
    zone.Complete();
    EXPECT_EQ(fake.calls.size(), expected.size()) << "a refused completion makes no campaign call";
}

// Compares only the kinds of calls for partly filled zones; the ids and flags are covered by the
// test above. A missing partner field must drop its call silently and leave the others alone.
TEST_F(GoalZoneCampaign, EachCallNeedsTheFieldsItActsOn) {
    struct Case {
        const char* what;
        bool trait, remove, soldier, unit, clear, lost;
        std::vector<Op> calls;
    };
    // A unit on its own is enough for MarkUnitDeployed, so the "trait and unit" case expects two
    // calls, the deployment first. A soldier or a trait needs the other: each alone yields an
    // empty list.
    const Case cases[] = {
        {"nothing set", false, false, false, false, false, false, {}},
        {"trait without soldier or unit", true, false, false, false, false, false, {}},
        {"trait to remove without soldier", false, true, false, false, false, false, {}},
        {"soldier without traits", false, false, true, false, false, false, {}},
        {"clearTraits without unit", false, false, false, false, true, false, {}},
        {"trait and soldier", true, false, true, false, false, false, {Op::AddSoldierTrait}},
        {"trait and unit",
         true,
         false,
         false,
         true,
         false,
         false,
         {Op::MarkUnitDeployed, Op::AddUnitTrait}},
        {"removal and soldier", false, true, true, false, false, false, {Op::RemoveSoldierTrait}},
        {"unit alone", false, false, false, true, false, false, {Op::MarkUnitDeployed}},
        {"lost unit alone", false, false, false, false, false, true, {Op::MarkUnitLost}},
    };
    auto& fake = FakeCampaign::Install(true);
    for (const Case& c : cases) {
        // One fake serves every case, so its list is emptied first; otherwise the calls of earlier
        // cases would count towards this one.
        fake.calls.clear();
        GoalZone& zone = Zone();
        if (c.trait) zone.traitToAdd = WithId<QX_PerkSO>(31);
        if (c.remove) zone.traitToRemove = WithId<QX_PerkSO>(32);
        if (c.soldier) zone.soldier = WithId<QX_SoldierSO>(41);
        if (c.unit) zone.campaignUnit = WithId<QX_UnitSO>(3);
        zone.clearTraits = c.clear;
        if (c.lost) zone.lostUnit = WithId<QX_UnitSO>(6);
        zone.Complete();
        EXPECT_EQ(fake.Operations(), c.calls) << c.what;
        // Removes the zone at once, so each case starts without the zones of the earlier ones.
        engine::DestroyImmediate(zone.gameObject());
    }
}

// No fake is installed here. A zone that uses no campaign field must complete quietly in missions
// that run without a campaign.
TEST_F(GoalZoneCampaign, AZoneWithoutCampaignFieldsLogsNothingWithoutACampaignManager) {
    LogCapture log;
    Zone().Complete();
    EXPECT_FALSE(log.Has(LogLevel::Error));
    EXPECT_FALSE(log.Has(LogLevel::Warning));
}

// Writes a small data folder and loads a scene from it. The types have to be registered before the
// load, since the files name them as text.
TEST_F(GoalZoneCampaign, SceneFilesSetTheCampaignFieldsByAssetPath) {
    RegisterGameTypes();
    testing_support::TempDir data;
    // Assets live below assets/ with a .json ending, but a field names them without either:
    // "campaign/unit_3" in the scene means this file.
    data.Write("assets/campaign/unit_3.json", R"({"type": "QX_UnitSO", "id": 3})");
    data.Write("assets/campaign/unit_6.json", R"({"type": "QX_UnitSO", "id": 6})");
    data.Write("assets/campaign/glossary_21.json", R"({"type": "QX_GlosarySO", "id": 21})");
    data.Write("assets/campaign/perk_31.json", R"({"type": "QX_PerkSO", "id": 31})");
    data.Write("assets/campaign/perk_32.json", R"({"type": "QX_PerkSO", "id": 32})");
    data.Write("assets/campaign/soldier_41.json", R"({"type": "QX_SoldierSO", "id": 41})");
    data.Write("scenes/mission.json", R"({"objects": [
        {"name": "Zone", "components": [{"type": "GoalZone", "kind": 1,
            "glossaryEntry": "campaign/glossary_21", "campaignUnit": "campaign/unit_3",
            "pointAwards": [{"first": 4, "second": 10}, {"first": 5, "second": 20}],
            "traitToAdd": "campaign/perk_31", "traitToRemove": "campaign/perk_32",
            "soldier": "campaign/soldier_41", "logTraitChange": true, "lostUnit": "campaign/unit_6",
            "lostWithCasualties": true, "clearTraits": true}]}
    ]})");
    // The data path must point at the temporary folder before LoadScene, which looks for
    // scenes/mission.json and the assets there.
    engine.SetDataPath(data.str());
    ASSERT_TRUE(engine::SceneManager::LoadScene("mission"));

    const auto& zone = *GameObject::Find("Zone")->GetComponent<GoalZone>();
    // Stops here when a path did not resolve, so that a -1 from IdOf below can only mean an asset
    // of the wrong type.
    ASSERT_TRUE(zone.glossaryEntry && zone.campaignUnit && zone.traitToAdd && zone.traitToRemove &&
                zone.soldier && zone.lostUnit);
    EXPECT_EQ(IdOf<QX_GlosarySO>(zone.glossaryEntry), 21);
    EXPECT_EQ(IdOf<QX_UnitSO>(zone.campaignUnit), 3);
    EXPECT_EQ(zone.pointAwards, (std::vector<IntPair>{{4, 10}, {5, 20}}));
    EXPECT_EQ(IdOf<QX_PerkSO>(zone.traitToAdd), 31);
    EXPECT_EQ(IdOf<QX_PerkSO>(zone.traitToRemove), 32);
    EXPECT_EQ(IdOf<QX_SoldierSO>(zone.soldier), 41);
    EXPECT_EQ(IdOf<QX_UnitSO>(zone.lostUnit), 6);
    EXPECT_TRUE(zone.logTraitChange && zone.lostWithCasualties && zone.clearTraits);
}

}  // namespace
}  // namespace game
