/*
 * Covers the way a mission result travels into the profile, how the next thing to continue is
 * chosen, and how scene changes start, report progress and fail. Scene changes take several
 * frames, so tests start one and then call Settle before they look at the outcome. The later
 * fixtures cover what surrounds this: the loading screen with its tips and its hold on the mission
 * start, and the dropdown that switches profiles. All fixtures build on SaveFixture, whose log and
 * temporary folder let tests check errors and stored files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "foundation/loading_screen.h"
#include "foundation/mission_start_hold.h"
#include "foundation/profile_dropdown.h"
#include "foundation/save_files.h"
#include "frontend/loading_tips.h"
#include "frontend/mission_selection_menu.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "platform/core/random.h"
#include "platform/io/file_system.h"
#include "platform/io/object_serializer.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/foundation/save_fixture.h"

namespace game {
namespace {

using engine::LogLevel;
namespace fs = std::filesystem;

// The next mission stays null unless a test links one. The scene entries pair a scene name with
// its share of the loading bar.
std::shared_ptr<MissionStats> Mission(int id, std::vector<SceneLoadEntry> scenes = {}) {
    auto m = std::make_shared<MissionStats>();
    m->missionId = id;
    m->sceneEntries = std::move(scenes);
    return m;
}

// The score fills both the best and the running score, so a test can see which of the two a later
// result changes. The minute orders saves: 5 gives 12:05, which is older than 9, 12:09.
MissionSaveRecord Progressed(int id, bool won, int score, bool inProgress = false, int minute = 0) {
    MissionSaveRecord r;
    r.missionId = id;
    r.won = won;
    r.score = score;
    r.runningScore = score;
    r.inProgress = inProgress;
    // The result of Create is dereferenced without a check, so the minute has to lie between 0 and
    // 59.
    r.savedAt = *engine::DateTime::Create(2026, 1, 1, 12, minute);
    return r;
}

class GameFlowTest : public testing::SaveFixture {
protected:
    GameFlowTest() {
        // The game flow object comes first, then the profile. The log is cleared last, so messages
        // from this setup do not count in a test.
        Flow();
        GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
        log.Clear();
    }

    // A menu whose catalogue holds the missions (the game flow looks missions up there).
    void Catalogue(std::vector<std::shared_ptr<MissionStats>> missions) {
        auto catalogue = std::make_shared<MissionCatalog>();
        catalogue->missions = std::move(missions);
        auto& go = engine::GameObject::Create("Menu");
        go.AddComponent<MissionSelectionMenu>().catalogue = catalogue;
        engine::DontDestroyOnLoad(go);  // the tests' scene loads keep it
    }

    // A running mission whose manager captures the given result.
    void Running(int id, bool won, int score, bool over) {
        auto& m = engine::GameObject::Create("Mission").AddComponent<MissionManager>();
        m.missionStats = Mission(id);
        m.Init();
        // These statics are set after Init, so nothing Init does to them can change the result the
        // test asked for.
        MissionManager::missionWon = won;
        MissionManager::missionOver = over;
        MissionManager::score = score;
        GameFlow::currentMission = m.missionStats;
    }

    // The reference points into the current profile and is good only until that profile is
    // replaced. With no current profile, value() throws.
    std::vector<MissionSaveRecord>& Progress() { return GameFlow::currentProfile.value()->progress; }

    // Steps until no scene change is under way.
    void Settle() {
        // Runs at least two frames even when flag 9 is already clear, and at most 20, so a scene
        // change that never ends makes the test fail instead of hang.
        for (int i = 0; i < 20 && (GameStateFlags::GetFlag9() || i < 2); ++i) engine().Step();
    }
};

TEST_F(GameFlowTest, TheRecordedResultKeepsTheBestAndTheRunningScore) {
    struct Case {
        const char* name;
        std::vector<MissionSaveRecord> before;
        bool won;
        int score;
        bool over;
        // Expected for every entry of mission 1.
        std::size_t entries;
        bool wonAfter;
        bool wonAtLevelTwoAfter;
        int scoreAfter;
    };
    MissionSaveRecord levelTwo = Progressed(1, true, 100);
    levelTwo.wonAtLevelTwo = true;
    // In the second case a lost 300 meets a stored win of 900: the win and the 900 stay, while the
    // running score becomes 300. In the fifth, the stored 1000 belongs to a game still in progress
    // and does not count as a best, so the final 820 replaces it.
    const std::vector<Case> cases = {
        {"first result", {}, false, 300, false, 1, false, false, 300},
        {"a save in play keeps an earlier win", {Progressed(1, true, 900)}, false, 300, false, 1, true, false, 900},
        {"a better win raises the score", {Progressed(1, false, 200)}, true, 500, true, 1, true, false, 500},
        {"level two stays", {levelTwo}, true, 50, true, 1, true, true, 100},
        {"the running score of a save in play is no result", {Progressed(1, false, 1000, true)}, true, 820, true, 1,
         true, false, 820},
        {"two entries are both replaced", {Progressed(1, false, 10), Progressed(2, true, 5), Progressed(1, false, 12)},
         false, 15, false, 2, false, false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The nested engine is the current one until the round ends, so no mission manager from an
        // earlier case is left over. It starts empty, which is why the types and the game flow are
        // set up again.
        engine::Engine fresh;
        RegisterGameTypes();
        Flow();
        // The profile is built directly in memory with the case's entries, so no profile file has
        // to be made first.
        GameFlow::currentProfile = ProfileData{"Ann", "1.0", {}, {}, c.before};
        Running(1, c.won, c.score, c.over);
        GameFlow::UpdateProgressForMission();
        std::size_t seen = 0;
        for (const MissionSaveRecord& e : Progress()) {
            if (e.missionId != 1) continue;
            ++seen;
            EXPECT_EQ(e.won, c.wonAfter);
            EXPECT_EQ(e.wonAtLevelTwo, c.wonAtLevelTwoAfter);
            EXPECT_EQ(e.score, c.scoreAfter);
            EXPECT_EQ(e.runningScore, c.score) << "a continued game resumes its own score";
            EXPECT_EQ(e.inProgress, !c.over);
        }
        EXPECT_EQ(seen, c.entries);
        // Entries are replaced in place and not appended: three stay three, with mission 2 among
        // them. Only an empty list grows, from none to one.
        EXPECT_EQ(Progress().size(), c.before.empty() ? 1u : c.before.size());
    }
}

TEST_F(GameFlowTest, AWriteFailureStillRecordsTheResultAndReturnsToTheMenu) {
    // Leaving a mission loads the scene named "menu", so a builder has to exist for it.
    engine().RegisterSceneBuilder("menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    Running(1, true, 800, true);
    // The slot folder cannot be made: a file stands where it goes.
    tmp.Write("home/slots/Ann", "in the way");
    // LeaveMission records the result first and then starts the scene change. The failed slot
    // write must stop neither.
    GameFlow::LeaveMission();
    Settle();
    EXPECT_TRUE(log.Has(LogLevel::Error, {"WriteSlot"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "menu") << "the player is not kept in the mission";
    // Read back from disk and not from memory, which shows that the profile file was written
    // although the slot was not.
    const auto stored = engine::ObjectSerializer::Read<ProfileData>(ConfigManager::GetProfilePath());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->progress.size(), 1u);
    EXPECT_TRUE(stored->progress[0].won);
    EXPECT_EQ(stored->progress[0].score, 800);
}

// The mission is over and not won, so its 800 points leave no entry. A mission that is not won but
// still in play is recorded, as the table above shows for UpdateProgressForMission.
TEST_F(GameFlowTest, ALostMissionIsNotRecordedWhenThePlayerLeaves) {
    Running(1, false, 800, true);
    GameFlow::LeaveMission();
    EXPECT_TRUE(Progress().empty());
}

TEST_F(GameFlowTest, TheContinueTargetPrefersTheLatestSaveElseTheHighestNextMission) {
    // The links are 1 to 2, 2 to 3 and 5 to 0. Mission 1 points to a separate object with id 2,
    // not to m2, so the cases compare ids and not pointers.
    auto m3 = Mission(3);
    auto m0 = Mission(0);
    auto m1 = Mission(1);
    m1->nextMission = Mission(2);
    auto m2 = Mission(2);
    m2->nextMission = m3;
    auto m5 = Mission(5);
    m5->nextMission = m0;
    Catalogue({m1, m2, m3, m5});
    struct Case {
        const char* name;
        std::vector<MissionSaveRecord> progress;
        int missionId;  // of the mission target; 0: none
        int recordScore;  // of the record target; 0: none
    };
    // Wins on 2 and 1 offer missions 3 and 2, and the higher id, 3, is chosen. A game in progress
    // goes before both, and among several the later time wins: 12:09 beats 12:05.
    const std::vector<Case> cases = {
        {"nothing", {}, 0, 0},
        {"a win offers the next mission", {Progressed(1, true, 1)}, 2, 0},
        {"the highest next mission", {Progressed(2, true, 1), Progressed(1, true, 1)}, 3, 0},
        {"a next mission of id 0 is never offered", {Progressed(5, true, 1)}, 0, 0},
        {"a win whose mission is unknown", {Progressed(9, true, 1)}, 0, 0},
        {"a save in progress before any next mission", {Progressed(2, true, 1), Progressed(1, false, 7, true)}, 0, 7},
        {"the latest save", {Progressed(1, false, 7, true, 5), Progressed(2, false, 8, true, 9)}, 0, 8},
        {"of equal times the first", {Progressed(1, false, 7, true, 5), Progressed(2, false, 8, true, 5)}, 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress() = c.progress;
        const GameFlow::ContinueTarget t = GameFlow::GetContinueTarget();
        EXPECT_EQ(t.mission ? t.mission->MissionId() : 0, c.missionId);
        EXPECT_EQ(t.record ? t.record->score : 0, c.recordScore);
        // In the two checks above, 0 stands for no target, so a target mission with id 0 would
        // look the same as none. HasLatestResult tells them apart.
        EXPECT_EQ(GameFlow::HasLatestResult(), c.missionId != 0 || c.recordScore != 0);
    }
    // A saved game whose mission no list has cannot be continued.
    Progress() = {Progressed(9, false, 7, true)};
    EXPECT_FALSE(GameFlow::HasLatestResult());
    GameFlow::ContinueLatest();
    EXPECT_TRUE(log.Has(LogLevel::Error, {"nothing to continue"}));
    EXPECT_FALSE(GameStateFlags::GetFlag9()) << "no scene change began";

    // Without a profile the answer is a plain false; there is no progress list to look at.
    GameFlow::currentProfile = std::nullopt;
    EXPECT_FALSE(GameFlow::HasLatestResult());
}

TEST_F(GameFlowTest, StartsAFreshMissionASavedGameAndAReplayViewing) {
    // Counted by both the scene builder and onSceneLoaded, so each start adds two: 2 after the
    // fresh mission, 4 after the continued game, 6 after the replay.
    int loads = 0;
    engine().RegisterSceneBuilder("m1", [&](engine::Scene&) { ++loads; });
    Flow().onSceneLoaded.AddListener([&] { ++loads; });
    auto m1 = Mission(1, {{"m1", 1.0f}});
    Catalogue({m1});

    GameFlow::StartMission(m1, Progressed(1, true, 5, false));  // a finished entry starts afresh
    EXPECT_TRUE(GameStateFlags::GetFlag9());
    EXPECT_FALSE(GameStateFlags::GetFlag3());
    Settle();
    EXPECT_FALSE(GameStateFlags::GetFlag9());
    EXPECT_EQ(loads, 2) << "the scene and onSceneLoaded";
    EXPECT_EQ(GameFlow::GetMissionStats(), m1);

    // The entry is in progress, so ContinueLatest resumes it and sets flag 3. Its score of 6
    // differs from the 5 passed earlier, which shows that the new record is the one in use.
    Progress() = {Progressed(1, false, 6, true)};
    GameFlow::ContinueLatest();
    EXPECT_TRUE(GameStateFlags::GetFlag3());
    EXPECT_EQ(GameFlow::savedRecord->score, 6);
    Settle();

    // Still set from the continued game, so it is cleared here to keep the replay from starting as
    // a saved game.
    GameStateFlags::SetFlag3(false);
    GameFlow::StartReplayViewing(m1);
    EXPECT_TRUE(GameStateFlags::GetFlag10());
    EXPECT_TRUE(GameStateFlags::GetFlag11());
    Settle();
    EXPECT_EQ(loads, 6);
    // The pending action outlives the scene change. ConsumePendingAction reports it, and flag 10
    // reads false afterwards.
    EXPECT_TRUE(GameFlow::ConsumePendingAction());
    EXPECT_FALSE(GameStateFlags::GetFlag10());
}

TEST_F(GameFlowTest, MissionScenesFillTheirSharesOfTheBar) {
    engine().RegisterSceneBuilder("a", [](engine::Scene&) {});
    engine().RegisterSceneBuilder("b", [](engine::Scene&) {});
    auto& screen = engine::GameObject::Create("Screen");
    auto& bar = screen.AddComponent<engine::ui::Slider>();
    bar.maxValue = 2.0f;  // so the values above 1 show
    std::vector<float> shown;
    bar.onValueChanged.AddListener([&](float v) { shown.push_back(v); });
    screen.AddComponent<LoadingScreen>().progressBar = &bar;
    // The first mission scene replaces what is loaded. The bar has to survive that, or the later
    // values would have nothing to arrive at.
    engine::DontDestroyOnLoad(screen);
    // The shares give the values 0.1, 0.82, 0.9 and 1.08. The last one passes 1 because the bar
    // starts at 0.1 and the shares alone add up to 1.
    GameFlow::LoadMissionScenes({{"a", 0.8f}, {"b", 0.2f}});
    Settle();
    EXPECT_FALSE(GameStateFlags::GetFlag9());
    ASSERT_EQ(engine::SceneManager::sceneCount(), 3) << "boot objects, a, and b added";
    // Each scene reads (0.9 of its share) before it is in; the second starts at 0.1 + 0.8.
    const std::vector<float> expected = {0.1f, 0.1f + 0.9f * 0.8f, 0.1f + 0.8f, 0.1f + 0.8f + 0.9f * 0.2f};
    // The counts have to match before the loop, since it indexes shown by the length of expected.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(shown[i], expected[i], 1e-5f) << i;
}

TEST_F(GameFlowTest, AnUnloadableSceneIsAnErrorAndAFailedMissionReturnsToTheMenu) {
    engine().RegisterSceneBuilder("menu", [](engine::Scene&) { engine::GameObject::Create("MenuRoot"); });
    int loaded = 0;
    Flow().onSceneLoaded.AddListener([&] { ++loaded; });
    // The scene has no builder, so the load fails: flag 9 is cleared again, onSceneLoaded stays
    // silent and the error names the scene.
    GameFlow::LoadScene("no_such_scene", engine::LoadSceneMode::Single, true, true);
    Settle();
    EXPECT_FALSE(GameStateFlags::GetFlag9());
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"GameFlow", "no_such_scene"}));

    log.Clear();
    // The mission's scene fails in the same way, but here the game flow goes on to the menu. The
    // menu's own load is the one call of onSceneLoaded, and the current mission is dropped.
    GameFlow::StartMission(Mission(4, {{"no_such_mission", 1.0f}}), std::nullopt);
    Settle();
    EXPECT_TRUE(log.Has(LogLevel::Error, {"GameFlow", "no_such_mission"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "menu");
    EXPECT_EQ(loaded, 1) << "the menu is in";
    EXPECT_FALSE(GameFlow::GetMissionStats());
}

// Builds a loading screen with its parts as children of one object and counts its two events. The
// progress bar is left unset, so the tests also cover a screen without one.
class LoadingScreenTest : public testing::SaveFixture {
protected:
    LoadingScreenTest() {
        auto& root = engine::GameObject::Create("Screen");
        screen = &root.AddComponent<LoadingScreen>();
        // The list holds the addresses of the screen's pointers, so assigning through part fills
        // each field with its new object.
        for (auto* part : {&screen->backdrop, &screen->loadingIndicator, &screen->continuePrompt, &screen->tipPanel}) {
            auto& go = engine::GameObject::Create("part", &root);
            *part = &go;
        }
        auto& tip = engine::GameObject::Create("tip", &root);
        screen->tipText = &tip.AddComponent<engine::ui::Text>();
        screen->onHidden.AddListener([this] { ++hidden; });
        screen->onContinue.AddListener([this] { ++continued; });
    }
    // The backdrop stands for the whole screen: it is active while the screen is up and inactive
    // once it is hidden.
    bool Up() const { return screen->backdrop->activeSelf(); }
    LoadingScreen* screen = nullptr;
    int hidden = 0;
    int continued = 0;
};

TEST_F(LoadingScreenTest, WithoutATipItHidesWhenLoadedWithATipItWaitsForTheTap) {
    screen->ShowWithoutTip();
    EXPECT_TRUE(Up());
    // In these tests Show is the call made when loading is done. Without a tip it closes the
    // screen; with one it swaps the loading indicator for the continue prompt and waits.
    screen->Show();
    EXPECT_FALSE(Up());
    EXPECT_EQ(hidden, 1);

    screen->ShowWithTip();
    screen->Continue();  // before the load is done: nothing
    EXPECT_TRUE(Up());
    EXPECT_EQ(continued, 0);
    screen->Show();
    EXPECT_TRUE(Up());
    EXPECT_TRUE(screen->continuePrompt->activeSelf());
    EXPECT_FALSE(screen->loadingIndicator->activeSelf());
    screen->Continue();
    EXPECT_FALSE(Up());
    EXPECT_EQ(continued, 1);
    // Both ways of closing raise onHidden, so it has fired twice, while onContinue fired only for
    // the screen with a tip.
    EXPECT_EQ(hidden, 2);
    LoadingScreen::SetProgress(0.5f);  // no bar: nothing, no warning while there is a screen
    EXPECT_FALSE(log.Has(LogLevel::Warning));
}

// A screen that waits on its tip holds the mission's start until the player continues; one
// without a tip never holds it.
TEST_F(LoadingScreenTest, AScreenWaitingOnItsTipHoldsTheMissionUntilItHides) {
    screen->ShowWithoutTip();
    EXPECT_FALSE(MissionStartHold::IsHeld());
    screen->Show();
    EXPECT_FALSE(MissionStartHold::IsHeld());
    screen->ShowWithTip();
    EXPECT_TRUE(MissionStartHold::IsHeld()) << "held from the moment the screen opens";
    screen->Show();
    EXPECT_TRUE(MissionStartHold::IsHeld()) << "loaded, still waiting for the player";
    screen->Continue();
    EXPECT_FALSE(MissionStartHold::IsHeld());
    // Held once more, so that the release checked below can come only from destroying the object.
    // The screen pointer must not be used after that.
    screen->ShowWithTip();
    engine::DestroyImmediate(screen->gameObject());
    EXPECT_FALSE(MissionStartHold::IsHeld()) << "a screen that is gone holds nothing";
}

TEST_F(LoadingScreenTest, TipsComeInOrderOnceThenAtRandom) {
    EXPECT_EQ(LoadingTips::GetNextTip(), "") << "no tips instance";
    auto& tips = engine::GameObject::Create("Tips").AddComponent<LoadingTips>();
    EXPECT_EQ(LoadingTips::GetNextTip(), "") << "no tips";
    tips.header = Text("header", {"Tip"});
    tips.tips = {Text("t0", {"zero"}), Text("t1", {"one"})};
    // This entry stores the index of the next tip. The number shown is one higher, so index 0
    // reads "Tip 1" and the index is 2 once both tips have been shown.
    tips.nextTipEntry = Entry("nextTip", ConfigValueType::Int);
    EXPECT_EQ(LoadingTips::GetNextTip(), "Tip 1: zero");
    EXPECT_EQ(LoadingTips::GetNextTip(), "Tip 2: one");
    EXPECT_EQ(tips.nextTipEntry->GetInt(), 2);
    // A fixed seed makes the random draws the same on each run. The loop accepts either tip,
    // because only the range of the draw matters.
    engine::Random::InitState(3);
    for (int i = 0; i < 10; ++i) {
        const std::string tip = LoadingTips::GetNextTip();
        EXPECT_TRUE(tip == "Tip 1: zero" || tip == "Tip 2: one") << tip;
    }
    EXPECT_EQ(tips.nextTipEntry->GetInt(), 2) << "past the end the index stays";
    tips.nextTipEntry->SetInt(-1);
    EXPECT_FALSE(LoadingTips::GetNextTip().empty()) << "an index below 0 is no tip: a random one";
    // The screen fetches its tip from the LoadingTips instance, so the text is filled without the
    // test setting it.
    screen->ShowWithTip();
    EXPECT_FALSE(screen->tipText->text.empty());
    EXPECT_TRUE(screen->tipText->gameObject().activeSelf());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class ProfileDropdownTest : public testing::SaveFixture {
protected:
    // Returns a dropdown that is awake and listening. The object stays inactive until its fields
    // are set, because it reads them when it wakes to build the option list.
    ProfileDropdown& Dropdown() {
        auto& go = engine::GameObject::Create("Profiles");
        go.SetActive(false);
        auto& d = go.AddComponent<engine::ui::Dropdown>();
        auto& p = go.AddComponent<ProfileDropdown>();
        p.dropdown = &d;
        p.newProfileLabel = Text("new", {"New profile"});
        p.newProfilePanel = &engine::GameObject::Create("Panel");
        p.newProfilePanel->SetActive(false);
        go.SetActive(true);
        engine().Step();  // Start listens to the dropdown
        return p;
    }
    std::vector<std::string> Options(const ProfileDropdown& p) const {
        std::vector<std::string> out;
        for (const auto& o : p.dropdown->options) out.push_back(o.text);
        return out;
    }
};

TEST_F(ProfileDropdownTest, ListsTheProfilesAndTheLastOptionOpensTheNewProfilePanel) {
    engine().Step();  // the configuration manager's start makes the default profile "Player"
    GameFlow::currentProfile = std::nullopt;
    ProfileDropdown& empty = Dropdown();
    // With no current profile the stored ones are not listed either, so the only option is the one
    // for a new profile, at index 0.
    EXPECT_EQ(Options(empty), std::vector<std::string>{"New profile"}) << "no current profile";
    EXPECT_EQ(empty.newProfileIndex, 0);
    engine::DestroyImmediate(empty.gameObject());

    SaveFiles::NewProfile("Ann", false);
    GameFlow::currentProfile = SaveFiles::NewProfile("Bo", false);
    int switched = 0;
    Flow().onProfileSwitched.AddListener([&] { ++switched; });
    ProfileDropdown& p = Dropdown();
    // Sorted by name and not by age: "Player" is the oldest profile but comes third. The option
    // for a new profile follows the last name, so here it has index 3.
    EXPECT_EQ(Options(p), (std::vector<std::string>{"Ann", "Bo", "Player", "New profile"}));
    EXPECT_EQ(p.dropdown->value(), 1);

    // Choosing the last option opens the panel and puts the dropdown back on index 1. That change
    // back runs the normal switch to Bo, which is the one event counted.
    p.dropdown->SetValue(3);
    EXPECT_TRUE(p.newProfilePanel->activeSelf());
    EXPECT_EQ(p.dropdown->value(), 1) << "back on the current profile";
    EXPECT_EQ(switched, 1) << "the change back switches to the same profile once more";
    EXPECT_EQ(GameFlow::GetProfileData()->name, "Bo");

    p.dropdown->SetValue(0);
    EXPECT_EQ(GameFlow::GetProfileData()->name, "Ann");
    EXPECT_EQ(p.selectedIndex, 0);
    EXPECT_EQ(switched, 2);
}

}  // namespace
}  // namespace game
