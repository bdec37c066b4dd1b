// The campaign menu: the mission list (gating by prerequisite, completion markers and the saved
// score, selection, abandon, the briefing button) and the campaign switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/campaign_menu_toggle.h"
#include "campaign/campaign_mission_list.h"
#include "frontend/briefing_video_panel.h"
#include "mission/mission_stats.h"
#include "platform/video/video_player.h"
#include "tests/campaign/campaign_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;

// Builds the menu's widgets in code, feeds them progress records and a campaign file, and compares
// what is shown. Three missions form a chain in which each needs the one before. A test first sets
// the profile's progress and the file, then creates the list, because the list refreshes when its
// object is switched on. Offered and Markers turn the result into short strings for the case
// tables, and the event counters are fed by listeners that List attaches.
class CampaignMenu : public testing::CampaignFixture {
protected:
    CampaignMenu() {
        // Must equal the id of the last mission built below, since the saved score is expected
        // just when the file stands at that mission.
        Manager().lastMissionId = 3;
        for (int id = 1; id <= 3; ++id) {
            auto m = std::make_shared<MissionStats>();
            m->missionId = id;
            m->name = Text("name" + std::to_string(id), {"Mission " + std::to_string(id)});
            m->description = Text("text" + std::to_string(id), {"Briefing " + std::to_string(id)});
            // Mission 1 has no prerequisite; 2 needs 1 and 3 needs 2.
            if (!missions.empty()) m->prerequisite = missions.back();
            missions.push_back(m);
        }
    }

    // The list with its buttons and widgets, enabled (it refreshes).
    CampaignMissionList& List(bool showAll = false) {
        auto& go = GameObject::Create("List");
        // Off until every reference and listener is in place, as the refresh on activation reads
        // the widgets and may fire the events.
        go.SetActive(false);
        auto& l = go.AddComponent<CampaignMissionList>();
        l.campaignMissions = std::make_shared<MissionCatalog>();
        l.campaignMissions->missions = missions;
        for (const auto& m : missions) {
            auto& b = GameObject::Create("Button " + std::to_string(m->missionId)).AddComponent<MissionButton>();
            l.missionButtons.push_back({&b, m});
        }
        l.startButton = &GameObject::Create("Start").AddComponent<engine::ui::Button>();
        l.replayButton = &GameObject::Create("Replay").AddComponent<engine::ui::Button>();
        l.titleText = &GameObject::Create("Title").AddComponent<engine::ui::Text>();
        l.descriptionText = &GameObject::Create("Description").AddComponent<engine::ui::Text>();
        l.continueObject = &GameObject::Create("Continue");
        // The default and the current value are opposites, so a list that read the profile's value
        // would offer all missions exactly when it should not.
        l.showAllEntry = Entry("showAll", ConfigValueType::Bool);
        l.showAllEntry->defaultBool = showAll;
        l.showAllEntry->currentBool = !showAll;  // a profile's value: never read
        l.allWonObject = &GameObject::Create("All won");
        l.allWonAtLevelTwoObject = &GameObject::Create("All won at level 2");
        l.savedScoreObject = &GameObject::Create("Score");
        l.savedScoreText = &GameObject::Create("Score text").AddComponent<engine::ui::Text>();
        // The listeners add to counters of the fixture, which List does not reset; a test that
        // builds several lists has to zero them itself.
        l.onAllWon.AddListener([this] { ++allWonEvents; });
        l.onAllWonAtLevelTwo.AddListener([this] { ++levelTwoEvents; });
        l.onSaveRemoved.AddListener([this] { ++removedEvents; });
        go.SetActive(true);
        return l;
    }

    // Appends without looking for an existing record of that mission, so clear the progress before
    // giving the same id again.
    void Progress(int id, bool inProgress, bool won, bool levelTwo = false) {
        MissionSaveRecord r;
        r.missionId = id;
        r.inProgress = inProgress;
        r.won = won;
        r.wonAtLevelTwo = levelTwo;
        GameFlow::currentProfile.value()->progress.push_back(r);
    }

    // Slot 0 of the campaign file, saved at that mission with that score.
    void CampaignFile(int missionId, int score) {
        // Builds a live state, writes it to disk and then clears it, so that a score shown later
        // comes from the file and not from memory. Afterwards State() has nothing to return until
        // a new state is created.
        Manager().currentState = CampaignManager::CreateStateFromTemplate();
        State().currentMissionId = missionId;
        State().score = score;
        CampaignManager::Save(false);
        CampaignManager::ClearState();
    }

    // Removing a file that does not exist is not an error, so this can be called before any was
    // written. It needs a current profile, because the path is dereferenced.
    static void NoCampaignFile() { std::filesystem::remove(*SaveFiles::CampaignPath()); }

    // '1' for each shown button that is bound to its mission, '0' for a hidden, unbound one.
    static std::string Offered(const CampaignMissionList& l) {
        // Also checks for each button that being shown and being bound agree. With just the first
        // mission won the result is "110".
        std::string s;
        for (const auto& pair : l.missionButtons) {
            const MissionButton& b = *pair.button;
            EXPECT_EQ(b.gameObject().activeSelf(), b.IsBound()) << b.gameObject().name();
            s += b.IsBound() ? '1' : '0';
        }
        return s;
    }

    // Hidden markers add nothing, but the events part starts with its own space: a won campaign
    // without a score reads "won  events 1/0", with two spaces.
    std::string Markers(const CampaignMissionList& l) const {
        return std::string(l.allWonObject->activeSelf() ? "won " : "") +
               (l.allWonAtLevelTwoObject->activeSelf() ? "level2 " : "") +
               (l.savedScoreObject->activeSelf() ? "score=" + l.savedScoreText->text : "") + " events " +
               std::to_string(allWonEvents) + "/" + std::to_string(levelTwoEvents);
    }

    std::vector<std::shared_ptr<MissionStats>> missions;
    int allWonEvents = 0;
    int levelTwoEvents = 0;
    int removedEvents = 0;
};

TEST_F(CampaignMenu, OffersAMissionOnceItsPrerequisiteIsWonAndMarksTheCompletedCampaign) {
    struct Case {
        const char* name;
        std::vector<MissionSaveRecord> progress;  // missionId, inProgress, won, wonAtLevelTwo only
        bool showAll;
        bool fileAtLast;
        const char* offered;
        const char* markers;
    };
    // Fills just the four fields these cases depend on and leaves the rest of the record at its
    // defaults.
    const auto rec = [](int id, bool inProgress, bool won, bool levelTwo) {
        MissionSaveRecord r;
        r.missionId = id;
        r.inProgress = inProgress;
        r.won = won;
        r.wonAtLevelTwo = levelTwo;
        return r;
    };
    // Winning every mission at level two shows the level2 marker in place of won, yet fires both
    // events. Show all displays both markers without firing either. In the gap row the file stands
    // at the last mission, but no score appears because the campaign is not complete.
    const std::vector<Case> cases = {
        {"fresh profile", {}, false, false, "100", " events 0/0"},
        {"first in progress", {rec(1, true, false, false)}, false, false, "100", " events 0/0"},
        {"first won", {rec(1, false, true, false)}, false, false, "110", " events 0/0"},
        // The third has an entry but its prerequisite is not won: hidden, unbound, unplayed.
        {"gap", {rec(1, false, true, false), rec(3, false, true, false)}, false, true, "110", " events 0/0"},
        {"all won", {rec(1, false, true, false), rec(2, false, true, true), rec(3, false, true, false)}, false,
         false, "111", "won  events 1/0"},
        {"all won, file at the last mission",
         {rec(1, false, true, false), rec(2, false, true, false), rec(3, false, true, false)}, false, true, "111",
         "won score=4321 events 1/0"},
        {"all won at level 2",
         {rec(1, false, true, true), rec(2, false, true, true), rec(3, false, true, true)}, false, true, "111",
         "level2 score=4321 events 1/1"},
        {"show all, nothing played", {}, true, true, "111", "won level2 score=4321 events 0/0"},
        {"show all, no file", {}, true, false, "111", "won level2  events 0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFlow::currentProfile.value()->progress = c.progress;
        // Removes the file an earlier row may have left before this row decides whether it wants
        // one.
        NoCampaignFile();
        if (c.fileAtLast) CampaignFile(3, 4321);
        // Zeroed before List, since the events fire during the refresh inside it.
        allWonEvents = levelTwoEvents = 0;
        CampaignMissionList& l = List(c.showAll);
        EXPECT_EQ(Offered(l), c.offered);
        EXPECT_EQ(Markers(l), c.markers);
        // Removes this row's list at once, so the next row does not run with two lists alive.
        engine::DestroyImmediate(l.gameObject());
    }
}

TEST_F(CampaignMenu, ShowsNoScoreWhileTheFileStandsBeforeTheLastMission) {
    for (int id = 1; id <= 3; ++id) Progress(id, false, true);
    // Mission 2 is before lastMissionId, which is 3, so the score of 900 must stay hidden although
    // all missions are won.
    CampaignFile(2, 900);
    CampaignMissionList& l = List();
    EXPECT_EQ(Markers(l), "won  events 1/0");
}

TEST_F(CampaignMenu, SelectionShowsTextsAndOffersStartContinueOrNothingByProgress) {
    struct Case {
        const char* name;
        bool inProgress, won, campaignActive;
        bool startShown, startInteractable, continueShown;
    };
    // Start's visibility and its interactable flag are separate: with a saved game the button is
    // hidden but still interactable, while a mission won inside the campaign shows it disabled.
    // Outside the campaign a won mission can be started again.
    const Case cases[] = {
        {"not played", false, false, true, true, true, false},
        {"saved game in progress", true, false, true, false, true, true},
        {"won inside the campaign", false, true, true, true, false, false},
        {"won outside the campaign", false, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFlow::currentProfile.value()->progress.clear();
        // The unplayed row gets no record at all, rather than one with both flags false.
        if (c.inProgress || c.won) Progress(1, c.inProgress, c.won);
        // Set before List, so the refresh and the selection both see the row's campaign mode.
        CampaignManager::SetActive(c.campaignActive);
        CampaignMissionList& l = List();
        // Nothing is selected yet, so there is nothing to start, whatever the progress.
        EXPECT_FALSE(l.startButton->interactable);
        l.missionButtons[0].button->OnClick();
        EXPECT_EQ(CampaignMissionList::selectedMission.value(), missions[0]);
        EXPECT_EQ(l.titleText->text, "Mission 1");
        EXPECT_EQ(l.descriptionText->text, "Briefing 1");
        EXPECT_EQ(l.startButton->gameObject().activeSelf(), c.startShown);
        EXPECT_EQ(l.startButton->interactable, c.startInteractable);
        EXPECT_EQ(l.continueObject->activeSelf(), c.continueShown);
        EXPECT_EQ(l.replayButton->interactable, false);  // no save slot
        engine::DestroyImmediate(l.gameObject());
    }
}

TEST_F(CampaignMenu, AbandoningASavedGameRemovesItAndClearsTheSelection) {
    Progress(1, true, false);
    CampaignMissionList& l = List();
    l.missionButtons[0].button->OnClick();
    // Confirms that a saved game is selected; without that the abandon click below would prove
    // nothing.
    ASSERT_TRUE(l.continueObject->activeSelf());
    l.OnAbandonClicked();
    EXPECT_TRUE(GameFlow::currentProfile.value()->progress.empty());
    EXPECT_EQ(removedEvents, 1);
    EXPECT_EQ(CampaignMissionList::selectedMission.value(), nullptr);
    // Start comes back into view in place of continue, but stays disabled until a mission is
    // selected.
    EXPECT_TRUE(l.startButton->gameObject().activeSelf());
    EXPECT_FALSE(l.startButton->interactable);
    EXPECT_FALSE(l.continueObject->activeSelf());
    EXPECT_TRUE(l.titleText->text.empty());
    // Nothing in progress is selected now: a second click abandons nothing.
    l.OnAbandonClicked();
    EXPECT_EQ(removedEvents, 1);
}

TEST_F(CampaignMenu, BriefingButtonPlaysItsVideoWithoutCallerInTheClosingMode) {
    GameObject& panelObject = GameObject::Create("Video");
    // The panel and its player sit on one object, and the panel is given the player directly, as
    // no scene wires them here.
    panelObject.AddComponent<BriefingVideoPanel>().videoPlayer = &panelObject.AddComponent<engine::VideoPlayer>();
    CampaignMissionList& l = List();
    l.OnBriefingClicked();  // no clip: nothing
    EXPECT_FALSE(BriefingVideoPanel::IsPlaying());
    l.briefingVideo.clip = "video/none.webm";
    l.OnBriefingClicked();
    EXPECT_TRUE(BriefingVideoPanel::IsPlaying());
    // Mode and caller are static, so they can be read without a reference to the panel.
    EXPECT_EQ(BriefingVideoPanel::mode.value(), VideoMode::Closing);
    EXPECT_FALSE(BriefingVideoPanel::caller.value());
}

// Without a list the two lookups differ: FindMissionById logs an error and returns null, while
// IsNothingPlayed logs a warning and answers false, even though this fresh profile has no
// progress. Id 7 is in no catalogue and gives null with a list too.
TEST_F(CampaignMenu, LookupsWithoutAListLogAndAnswerNone) {
    EXPECT_EQ(CampaignMissionList::FindMissionById(1), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, {"FindMissionById"}), 1);
    EXPECT_FALSE(CampaignMissionList::IsNothingPlayed());
    EXPECT_EQ(log.Count(LogLevel::Warning, {"IsNothingPlayed"}), 1);
    List();
    EXPECT_EQ(CampaignMissionList::FindMissionById(2), missions[1]);
    EXPECT_EQ(CampaignMissionList::FindMissionById(7), nullptr);
}

// The menu reaches the game's own manager again after a mission scene whose manager held the
// instance has gone.
TEST_F(CampaignMenu, TheGamesManagerTakesTheInstanceBackWhenASceneManagerGoes) {
    CampaignManager& game = Manager();
    // The fixture's manager is not marked as the game's own, so the test sets both the flag and
    // the static pointer by hand.
    game.isGameManager = true;
    CampaignManager::gameManager = &game;
    auto& scene = GameObject::Create("Mission campaign");
    CampaignManager& other = scene.AddComponent<CampaignManager>();
    // Adding a manager to an active object makes it the instance at once; this checks that the
    // takeover happened before it is undone.
    ASSERT_EQ(CampaignManager::instance.get(), &other);
    engine::DestroyImmediate(scene);
    EXPECT_EQ(CampaignManager::instance.get(), &game);
    // Goes through the static instance, so a dangling or empty one would show up as an error in
    // the log.
    CampaignManager::SetActive(true);
    EXPECT_FALSE(log.Has(LogLevel::Error));
}

// The switch: free and on while nothing was played, else locked at whether a campaign file
// exists; the manager's flag follows the shown value even when the switch already showed it.
TEST_F(CampaignMenu, SwitchIsFreeUntilAMissionIsPlayedAndTheManagerAlwaysFollowsIt) {
    struct Case {
        const char* name;
        bool played, file, shownBefore, activeBefore;
        bool interactable, on;
    };
    // In the rows where the switch already shows the final value, setting it changes nothing on
    // screen, so a manager updated just by the change event would keep its old flag. These rows
    // start the manager with the opposite flag to expose that.
    const Case cases[] = {
        {"fresh profile", false, false, false, false, true, true},
        {"fresh profile, switch already on, manager off", false, false, true, false, true, true},
        {"played, with a campaign file", true, true, false, false, false, true},
        {"played, file, switch already on, manager off", true, true, true, false, false, true},
        {"played, no file", true, false, true, true, false, false},
        {"played, no file, switch already off, manager on", true, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFlow::currentProfile.value()->progress.clear();
        if (c.played) Progress(1, true, false);
        NoCampaignFile();
        if (c.file) CampaignFile(1, 10);
        // Without a list IsNothingPlayed answers false even on a fresh profile, so one is built
        // before the switch refreshes.
        CampaignMissionList& l = List();
        // Written straight to the field after the list is built, so the row's starting value still
        // stands when the switch is activated.
        Manager().isActive = c.activeBefore;
        auto& go = GameObject::Create("Switch");
        go.SetActive(false);
        auto& t = go.AddComponent<CampaignMenuToggle>();
        t.toggle = &go.AddComponent<engine::ui::Toggle>();
        // Sets the starting position without telling listeners, so the manager's flag keeps the
        // value given above.
        t.toggle->SetIsOnWithoutNotify(c.shownBefore);
        // Captures the component by reference, which holds because the toggle and the component
        // share one object and go together.
        t.toggle->onValueChanged.AddListener([&t](bool on) { t.OnValueChanged(on); });
        go.SetActive(true);  // refreshes
        EXPECT_EQ(t.toggle->interactable, c.interactable);
        EXPECT_EQ(t.toggle->isOn(), c.on);
        EXPECT_EQ(CampaignManager::IsActive(), c.on);
        // A locked switch is not clicked; a free one must carry the player's change through to the
        // manager.
        if (c.interactable) {
            t.toggle->Click();  // the player turns it over
            EXPECT_EQ(CampaignManager::IsActive(), !c.on);
        }
        engine::DestroyImmediate(go);
        engine::DestroyImmediate(l.gameObject());
    }
}

}  // namespace
}  // namespace game
