// The campaign manager's scripted calls: the prologue every one of them runs (missing instance,
// inactive campaign, no live state) and what each hands to the instance.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/campaign_manager.h"
#include "campaign/qx_glosary_so.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_unit_so.h"
#include "mission/int_pair.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "tests/units/campaign_fake.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using Call = CampaignManager::CampaignCall;
using Op = Call::Operation;

// Runs one table of scripted calls against four set-ups: no instance, an inactive manager, an
// active manager without a state, and a recording fake. Each row pairs a call with the operation
// record it should produce, and its name is checked against the log text and OperationName. A new
// scripted call therefore needs one new row in AllCalls to be covered by all four tests.
struct Scripted {
    const char* name;
    std::function<void()> run;
    Call expected;  // what the instance receives
};

// Sets just the id and leaves the other fields at their defaults, because the expected records
// identify assets by id alone.
template <class T>
T WithId(int id) {
    T asset;
    asset.id = id;
    return asset;
}
// These have static storage, so the lambdas in AllCalls can use them without capturing them.
const QX_PerkSO trait = WithId<QX_PerkSO>(31);
const QX_SoldierSO soldier = WithId<QX_SoldierSO>(41);
const QX_UnitSO unit = WithId<QX_UnitSO>(3);
const QX_GlosarySO entry = WithId<QX_GlosarySO>(21);

// Every scripted call with distinct ids, so a swapped or dropped argument shows.
std::vector<Scripted> AllCalls() {
    return {
        {"AddMessageRecord",
         [] { CampaignManager::AddMessageRecord(1, "transcript", "1 June"); },
         {.operation = Op::AddMessageRecord,
          .kind = 1,
          .text = "transcript",
          .secondText = "1 June"}},
        {"UnlockGlossaryEntry",
         [] { CampaignManager::UnlockGlossaryEntry(entry); },
         {.operation = Op::UnlockGlossaryEntry, .entryId = 21}},
        {"AddSoldierTrait",
         [] { CampaignManager::AddSoldierTrait(trait, soldier, true); },
         {.operation = Op::AddSoldierTrait, .soldierId = 41, .traitId = 31, .flag = true}},
        {"AddUnitTrait",
         [] { CampaignManager::AddUnitTrait(trait, unit, false); },
         {.operation = Op::AddUnitTrait, .unitId = 3, .traitId = 31, .flag = false}},
        {"RemoveSoldierTrait",
         [] { CampaignManager::RemoveSoldierTrait(trait, soldier, true); },
         {.operation = Op::RemoveSoldierTrait, .soldierId = 41, .traitId = 31, .flag = true}},
        {"ClearUnitTraits",
         [] { CampaignManager::ClearUnitTraits(7); },
         {.operation = Op::ClearUnitTraits, .unitId = 7}},
        {"MarkUnitDeployed",
         [] { CampaignManager::MarkUnitDeployed(8); },
         {.operation = Op::MarkUnitDeployed, .unitId = 8}},
        {"MarkUnitLost",
         [] { CampaignManager::MarkUnitLost(9, true); },
         {.operation = Op::MarkUnitLost, .unitId = 9, .flag = true}},
        {"AwardUnitPoints",
         [] {
             // The pair holds the unit id first and the points second: 5 arrives as unitId and 20
             // as points.
             CampaignManager::AwardUnitPoints(IntPair{5, 20});
         },
         {.operation = Op::AwardUnitPoints, .unitId = 5, .points = 20}},
    };
}

class CampaignScriptedCalls : public ::testing::Test {
protected:
    // Installs a real manager, not the fake, and gives it no state, so a call that passes the
    // active check runs into the missing state.
    static CampaignManager& InstallBase(bool active) {
        auto& m = engine::GameObject::Create("Campaign").AddComponent<CampaignManager>();
        m.isActive = active;
        CampaignManager::instance = &m;
        return m;
    }
    engine::Engine engine;
};

// The total of one entry rules out a second message, and the match on the call's name rules out an
// error that names another call. A fresh capture per row keeps the counts separate.
TEST_F(CampaignScriptedCalls, WithoutAnInstanceEachCallLogsOneMissingInstanceError) {
    for (const auto& c : AllCalls()) {
        LogCapture log;
        c.run();
        EXPECT_EQ(log.entries().size(), 1u) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error, {"CampaignManager", c.name, "instance"}), 1) << c.name;
    }
}

// One capture spans the whole table, so a single message from any row fails the test.
TEST_F(CampaignScriptedCalls, AnInactiveCampaignTakesNoCallSilently) {
    InstallBase(false);  // the base instance would log, had a call got through
    LogCapture log;
    for (const auto& c : AllCalls()) c.run();
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(CampaignScriptedCalls, AnActiveCampaignWithoutStateLogsTheMissingStateNamingTheCall) {
    InstallBase(true);
    for (const auto& c : AllCalls()) {
        LogCapture log;
        c.run();
        // Exactly one entry, for example "CampaignManager.AddUnitTrait: no campaign state".
        EXPECT_EQ(log.entries().size(), 1u) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error,
                            {std::string("CampaignManager.") + c.name + ": no campaign state"}),
                  1)
            << c.name;
    }
}

TEST_F(CampaignScriptedCalls, AnActiveCampaignReceivesEachCallWithItsIdsFlagsAndTexts) {
    auto& fake = testing::FakeCampaign::Install(true);
    LogCapture log;
    for (const auto& c : AllCalls()) {
        // Emptied for each row, so the comparison below also catches a call that is delivered
        // twice.
        fake.calls.clear();
        c.run();
        // Must stop the test on failure: with no recorded call, front() on the next line would
        // read from an empty vector.
        ASSERT_EQ(fake.calls, std::vector<Call>{c.expected}) << c.name;
        EXPECT_STREQ(CampaignManager::OperationName(fake.calls.front().operation), c.name);
    }
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace game
