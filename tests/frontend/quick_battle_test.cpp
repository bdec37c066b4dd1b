/*
 * Tests the quick battle from its setup screen to the scene that reads the choices. The screen's
 * controls write into the static QuickBattleSettings::current block, StartBattle picks the mission
 * for the chosen mode, and the scene setup turns the block into events when it is applied. A
 * further test covers the reserve, which removes units nobody asked to keep. Because the block is
 * static, it outlives a destroyed screen, and one test relies on that to compare two visits. The
 * fixture supplies two missions for three modes, so that the last mode has nothing to start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/game_state_flags.h"
#include "frontend/menus/menu_services.h"
#include "frontend/quick_battle_reserve.h"
#include "frontend/quick_battle_scene_setup.h"
#include "frontend/quick_battle_setup_screen.h"
#include "mission/mission_stats.h"
#include "platform/core/transform.h"
#include "tests/foundation/save_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;

class QuickBattle : public testing::SaveFixture {
protected:
    QuickBattle() {
        // Records what StartBattle tells the campaign. The lambda writes into this fixture, so it
        // must not be called after the fixture is gone.
        MenuServices::hooks->setCampaignActive = [this](bool on) { campaignCalls.push_back(on); };
        for (int id : {101, 102}) {
            auto m = std::make_shared<MissionStats>();
            m->missionId = id;
            missions.push_back(m);
        }
    }

    // The screen with its controls, woken and started.
    QuickBattleSetupScreen& Screen() {
        auto& go = GameObject::Create("Quick battle");
        // The object stays off until every control is wired, because the screen sets itself up
        // from them when it wakes. The step after switching it on lets it start.
        go.SetActive(false);
        auto& s = go.AddComponent<QuickBattleSetupScreen>();
        s.missions = missions;
        s.modeNames = {Text("day", {"Day"}), Text("night", {"Night"}), Text("spare", {"Spare"})};
        s.modeDropdown = &GameObject::Create("Mode").AddComponent<engine::ui::Dropdown>();
        s.unlimitedToggle = &GameObject::Create("Unlimited").AddComponent<engine::ui::Toggle>();
        s.enemyUnitsSlider = &GameObject::Create("Enemies").AddComponent<engine::ui::Slider>();
        s.enemyUnitsSlider->maxValue = 20;
        for (int k = 0; k < QuickBattleSettings::kUnitTypeCount; ++k) {
            auto& t = GameObject::Create("Type").AddComponent<engine::ui::Toggle>();
            // Set without notifying, so that building the toggles does not count as a choice.
            t.SetIsOnWithoutNotify(false);
            s.unitTypeToggles.emplace_back(&t);
        }
        go.SetActive(true);
        engine().Step();
        return s;
    }

    // One character per toggle: X is on, o is off but offered, and - is withdrawn. A withdrawn
    // toggle shows as - even when it is on.
    static std::string Offered(const QuickBattleSetupScreen& s) {
        std::string out;
        for (const auto& t : s.toggleList) out += t->interactable ? (t->isOn() ? 'X' : 'o') : '-';
        return out;
    }

    std::vector<std::shared_ptr<MissionStats>> missions;
    std::vector<bool> campaignCalls;
};

TEST_F(QuickBattle, AtTheCapTheUnitTypesThatAreOffAreWithdrawnUntilOneIsSwitchedOff) {
    QuickBattleSetupScreen& s = Screen();
    struct Case {
        int chosen;
        const char* offered;
    };
    const Case cases[] = {
        {4, "XXXXooooooo"},
        {5, "XXXXX------"},
        // A sixth switched on from code while withdrawn: the toggles that are on keep their state.
        {6, "XXXXX------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Sets the toggles from left to right, on below the chosen number and off from there. With
        // 6 chosen, the sixth is already withdrawn when its turn comes. It keeps showing as -, but
        // the settings below must still record it as on.
        for (int k = 0; k < QuickBattleSettings::kUnitTypeCount; ++k) s.toggleList[k]->SetIsOn(k < c.chosen);
        EXPECT_EQ(Offered(s), c.offered);
        for (int k = 0; k < QuickBattleSettings::kUnitTypeCount; ++k)
            EXPECT_EQ(QuickBattleSettings::current->unitTypes[k], k < c.chosen);
    }
    s.toggleList[0]->SetIsOn(false);
    // Six were on, so switching one off still leaves five, which is the cap. Only the second
    // brings the number down to four.
    s.toggleList[5]->SetIsOn(false);
    EXPECT_EQ(Offered(s), "oXXXXoooooo") << "below the cap again every toggle is offered";
}

TEST_F(QuickBattle, TheControlsWriteTheSettingsAndAVisitResetsOnlyTheEnemyNumber) {
    QuickBattleSetupScreen& s = Screen();
    EXPECT_EQ(QuickBattleSettings::current->enemyUnits, 5);
    EXPECT_EQ(s.modeDropdown->options.size(), 2u) << "modes only where there is a mission";
    EXPECT_EQ(s.modeDropdown->captionText(), "Day");
    // The fraction is cut off and not rounded: 7.9 gives 7.
    s.enemyUnitsSlider->SetValue(7.9f);
    EXPECT_EQ(QuickBattleSettings::current->enemyUnits, 7);
    s.modeDropdown->SetValue(1);
    s.unlimitedToggle->SetIsOn(true);
    s.toggleList[3]->SetIsOn(true);
    EXPECT_EQ(QuickBattleSettings::current->mode, 1);
    EXPECT_TRUE(QuickBattleSettings::current->unlimited);

    // The settings block survives the screen, but the registration must not. With no screen
    // registered, FindMission gives null and logs an error.
    engine::DestroyImmediate(s.gameObject());
    EXPECT_FALSE(QuickBattleSettings::screen) << "the registered screen is gone with its scene";
    EXPECT_EQ(QuickBattleSetupScreen::FindMission(101), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"QuickBattleSetupScreen"}));

    // A second visit puts the enemy number back from 7 to 5, in the block and on the slider, while
    // the mode, the unlimited switch and the unit type come back as they were left.
    QuickBattleSetupScreen& again = Screen();
    EXPECT_EQ(QuickBattleSettings::current->enemyUnits, 5);
    EXPECT_EQ(again.enemyUnitsSlider->value(), 5.0f);
    EXPECT_EQ(again.modeDropdown->value(), 1);
    EXPECT_EQ(again.modeDropdown->captionText(), "Night");
    EXPECT_TRUE(again.unlimitedToggle->isOn());
    EXPECT_TRUE(again.toggleList[3]->isOn());
    EXPECT_EQ(QuickBattleSetupScreen::FindMission(102), missions[1]);
}

TEST_F(QuickBattle, StartBattleStartsTheModesMissionAndAModeWithoutOneStartsNothing) {
    QuickBattleSetupScreen& s = Screen();
    // Mode 2 is the third mode, which has no mission. The campaign is switched off all the same,
    // since that happens before the lookup.
    QuickBattleSettings::current->mode = 2;
    s.StartBattle();
    EXPECT_EQ(campaignCalls, std::vector<bool>{false}) << "the campaign is off before the mode is looked at";
    EXPECT_EQ(GameFlow::GetMissionStats(), nullptr);
    QuickBattleSettings::current->mode = 1;
    s.StartBattle();
    EXPECT_EQ(GameFlow::GetMissionStats(), missions[1]);
    EXPECT_FALSE(GameStateFlags::GetFlag3()) << "a fresh start";
}

TEST_F(QuickBattle, TheSceneSetupRaisesTheChosenPartsAndTheReachedThresholdsInOrder) {
    auto& setup = GameObject::Create("Setup").AddComponent<QuickBattleSceneSetup>();
    std::vector<std::string> raised;
    setup.onUnlimited.AddListener([&] { raised.push_back("unlimited"); });
    setup.onLimited.AddListener([&] { raised.push_back("limited"); });
    setup.unitTypeEvents.resize(QuickBattleSettings::kUnitTypeCount);
    for (int k = 0; k < QuickBattleSettings::kUnitTypeCount; ++k)
        setup.unitTypeEvents[k].AddListener([&raised, k] { raised.push_back("type " + std::to_string(k + 1)); });
    for (int min : {1, 5, 10}) {
        setup.enemyUnitsThresholds.emplace_back();
        setup.enemyUnitsThresholds.back().minimumEnemyUnits = min;
    }
    // Listeners are added in a second loop, once the vector has stopped growing and its elements
    // stay where they are. The index is captured by value, so each listener reports its own
    // number.
    for (std::size_t i = 0; i < setup.enemyUnitsThresholds.size(); ++i)
        setup.enemyUnitsThresholds[i].trigger.AddListener(
            [&raised, i] { raised.push_back("threshold " + std::to_string(i + 1)); });

    // A reference to the live block, so the writes below are what Apply reads.
    QuickBattleSettings::Block& chosen = QuickBattleSettings::current;
    chosen.mode = 1;
    chosen.enemyUnits = 5;
    // Indexes count from 0 and the recorded names from 1: index 1 is heard as "type 2" and index
    // 10 as "type 11".
    chosen.unitTypes[1] = chosen.unitTypes[10] = true;
    setup.Apply();
    // With 5 enemy units the thresholds of 1 and 5 are reached, the second exactly, and the one of
    // 10 is not.
    EXPECT_EQ(raised, (std::vector<std::string>{"limited", "type 2", "type 11", "threshold 1", "threshold 2"}));
    EXPECT_EQ(setup.settings.mode, 1);

    // A continued saved game keeps the scene's own copy and raises nothing.
    raised.clear();
    chosen.unlimited = true;
    chosen.enemyUnits = 10;
    // Flag 3 marks the continued game. Apply must then leave the block alone: the choices now say
    // unlimited and 10, while the scene's copy still holds limited and 5 from the first call.
    GameStateFlags::SetFlag3(true);
    setup.Apply();
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(setup.settings.unlimited);
    EXPECT_EQ(setup.settings.enemyUnits, 5);
}

TEST_F(QuickBattle, TheReserveRemovesTheCandidatesThatWereNotKeptAndNothingElse) {
    GameObject& units = GameObject::Create("Units");
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Depot"}) GameObject::Create(name, &units);
    auto& reserve = units.AddComponent<QuickBattleReserve>();
    // Depot is not a candidate, so it stays although nobody kept it. The children are listed
    // straight after RemoveUnkept with no frame between, so Alpha and Charlie must already be
    // gone.
    reserve.candidates = {"Alpha", "Bravo", "Charlie"};
    reserve.Keep("Bravo");
    reserve.RemoveUnkept();
    std::vector<std::string> left;
    for (int i = 0; i < units.transform().childCount(); ++i) left.push_back(units.transform().GetChild(i).gameObject().name());
    EXPECT_EQ(left, (std::vector<std::string>{"Bravo", "Depot"}));
}

}  // namespace
}  // namespace game
