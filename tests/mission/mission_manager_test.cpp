/*
 * Tests the course of a mission under MissionManager: its start date, the begin, the timers, the
 * end with its score and events, and saving and restoring. A typical test sets the state it needs
 * and calls Begin, which builds a small scene, runs one frame and hands back the running manager.
 * The designer events land in a shared EventLog as strings, so tests can compare their order as
 * well as their values. Score, counters and result are statics and not part of the scene, so
 * values that the begin resets must be set after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "campaign/campaign_manager.h"
#include "foundation/config_entity.h"
#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/mission_start_hold.h"
#include "frontend/briefing_video_panel.h"
#include "frontend/guide_root.h"
#include "mission/goal_zone.h"
#include "mission/map_camera_controller.h"
#include "mission/mission_end_trigger.h"
#include "mission/mission_manager.h"
#include "mission/objective_tracker.h"
#include "mission/scene_registry.h"
#include "mission/win_condition_events.h"
#include "mission_rig.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/io/object_serializer.h"
#include "platform/io/record.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using testing_rig::Text;

// The mission the tests share. A new mission starts with the initial score 100; the end adds 100
// again and takes half a point for each game second, so an end after 20 game seconds gives 100 +
// 100 - 10 = 190. Many expected strings below come from the key and texts set here.
std::shared_ptr<MissionStats> Stats() {
    auto s = std::make_shared<MissionStats>();
    s->missionId = 7;
    s->missionKey = "ford";
    s->name = Text("Operation Ford");
    s->description = Text("Take the ford.");
    s->summaryTitle = Text("Victory");
    s->summarySubtitle = Text("Defeat");
    s->startYear = 1944;
    s->startMonth = 6;
    s->startDay = 6;
    s->startHour = 5;
    s->startMinute = 30;
    s->resultType = ScoreRule::LessTime;  // S + initialScore - nearest(T x timePenalty)
    s->initialScore = 100;
    s->timePenalty = 0.5f;
    return s;
}

// An integer setting with a fixed value. Begin uses level 1, which a new mission then lists as its
// single difficulty level.
std::shared_ptr<ConfigEntity> Difficulty(int level) {
    auto e = std::make_shared<ConfigEntity>();
    e->valueType = ConfigValueType::Int;
    e->persistOnChange = false;
    e->currentInt = level;
    return e;
}

// Records "event:argument" for every designer event of interest.
struct EventLog {
    // Kept in the order the events arrive. It is not cleared by a new scene, so a test that looks
    // only at the end of a mission clears it after Begin.
    std::vector<std::string> lines;
    // The listeners keep a pointer to this log, so it must not be moved or copied away once it is
    // bound.
    void Bind(MissionManager& m) {
        // The name is captured as a pointer by value, which holds as long as string literals are
        // passed, since these live as long as the program.
        const auto plain = [this](const char* name) { return [this, name] { lines.push_back(name); }; };
        // For events with an argument, which is joined on with a colon. Many arguments are
        // themselves a name and a value, so a full line reads like "wonScore:Operation Ford|200".
        const auto with = [this](const char* name) {
            return [this, name](std::string arg) { lines.push_back(std::string(name) + ":" + arg); };
        };
        m.onBeginStart.AddListener(plain("beginStart"));
        m.onNewMission.AddListener(plain("newMission"));
        m.onBegun.AddListener(plain("begun"));
        m.onMissionStarted.AddListener(with("started"));
        m.onResultName.AddListener(with("name"));
        m.onWonScore.AddListener(with("wonScore"));
        m.onLostScore.AddListener(with("lostScore"));
        m.onWonCounterA1.AddListener(with("wonA1"));
        m.onLostCounterA1.AddListener(with("lostA1"));
        m.onWonCounterA2.AddListener(with("wonA2"));
        m.onLostCounterA2.AddListener(with("lostA2"));
        m.onWonElapsed.AddListener(with("wonElapsed"));
        m.onLostElapsed.AddListener(with("lostElapsed"));
        m.onWonHours.AddListener(with("wonHours"));
        m.onLostHours.AddListener(with("lostHours"));
        m.onWonLevel.AddListener(with("wonLevel"));
        m.onLostLevel.AddListener(with("lostLevel"));
        m.onWon.AddListener(plain("won"));
        m.onWonAtLevelTwo.AddListener(plain("wonAtLevelTwo"));
    }
};

// Calls back into the test when told of the win, and names itself.
struct ProbeListener : engine::Behaviour, MissionResultListener {
    std::vector<std::string>* heard = nullptr;
    // Writes down the object's name and not a count, so the list shows who was told and in which
    // order.
    void OnMissionWon(MissionManager&) override { heard->push_back(gameObject().name()); }
};

// An active campaign that keeps the journal records it is handed.
struct JournalCampaign : CampaignManager {
    std::vector<CampaignCall> calls;
    // Replaces the base class's handling, so a record handed over here is stored and has no
    // further effect.
    void ApplyCampaignCall(const CampaignCall& call) override { calls.push_back(call); }
};

// Holds an engine and an event log but builds no scene by itself. Each test decides when to call
// Begin, so it can prepare flags, a saved record or a profile that the start will read.
class MissionManagerTest : public ::testing::Test {
protected:
    // A mission scene in the current engine (the fixture's, or a fresh one a test makes): the
    // registry with the manager below it, configured before anything starts; one frame runs the
    // registry's start-up and the manager's Start.
    MissionManager& Begin(std::function<void(MissionManager&)> configure = {}) {
        // Takes the current engine and not the fixture's member, so a test that has made a second
        // engine gets its scene there.
        engine::Engine& current = engine::Engine::Current();
        RegisterGameTypes();
        current.RegisterSceneBuilder("mission", [this, configure](engine::Scene&) {
            // At speed 2 the game time runs twice as fast as real time, which keeps the two timers
            // apart in the tests.
            GameObject::Create("Clock").AddComponent<MissionClock>().normalSpeed = 2;
            GameObject& root = GameObject::Create("Registry");
            root.AddComponent<SceneRegistry>();
            auto& m = GameObject::Create("Mission", &root).AddComponent<MissionManager>();
            m.missionStats = Stats();
            m.difficultyEntry = Difficulty(1);
            // The log is bound before the first frame, as the start-up raises its first events in
            // that frame.
            events.Bind(m);
            // Runs last, so a test can replace any default set above and add objects that must
            // exist before the start.
            if (configure) configure(m);
        });
        engine::SceneManager::LoadScene("mission");
        current.Step();
        // Belongs to the scene just loaded. A test that calls Begin again has to take the new
        // result and drop the old reference.
        return *MissionManager::instance;
    }

    engine::Engine engine;
    EventLog events;
};

// Each part of the date is brought into its range, the day after the year and month are known. So
// 30 February 2023 at 25:61 becomes 28 February at 23:59, and all zeros become the first day of
// year 1. The warning comes when something had to be changed, and not for a valid date.
TEST_F(MissionManagerTest, InitTakesAClampedStartDateAndAUserMissionsDateFromItsRecord) {
    struct Case {
        const char* what;
        bool user;
        int y, mo, d, h, mi;
        const char* expected;
        bool warned;
    };
    const Case cases[] = {
        {"a valid date", false, 1944, 6, 6, 5, 30, "1944-06-06 05:30", false},
        {"the asset's zero defaults", false, 0, 0, 0, 0, 0, "0001-01-01 00:00", true},
        {"day after the month, hour and minute out of range", false, 2023, 2, 30, 25, 61, "2023-02-28 23:59", true},
        {"month 13, negative hour", false, 2024, 13, 31, -1, 0, "2024-12-31 00:00", true},
        {"a user mission's record", true, 1970, 1, 15, 8, 0, "1970-01-15 08:00", false},
        {"a user mission's 29 February of a common year", true, 2021, 2, 29, 12, 0, "2021-02-28 12:00", true},
    };
    for (const Case& c : cases) {
        // Calls Init on a bare manager and not Begin, so the date is worked out without a scene, a
        // clock or a start.
        auto& m = GameObject::Create("Mission").AddComponent<MissionManager>();
        m.missionStats = std::make_shared<MissionStats>();
        MissionStats& s = *m.missionStats;
        s.isUserMission = c.user;
        // The game flow's current mission says whether the mission is user-made.
        GameFlow::SetMissionStats(c.user ? m.missionStats : nullptr);
        if (c.user) {
            // The asset's own date stays at its zero defaults, which must not be read.
            s.userMission.startYear = c.y, s.userMission.startMonth = c.mo, s.userMission.startDay = c.d,
            s.userMission.startHour = c.h, s.userMission.startMinute = c.mi;
        } else {
            s.startYear = c.y, s.startMonth = c.mo, s.startDay = c.d, s.startHour = c.h, s.startMinute = c.mi;
        }
        // Made anew just before Init, so the messages of an earlier case do not count.
        LogCapture log;
        m.Init();
        EXPECT_EQ(m.startDateTime.ToString("yyyy-MM-dd HH:mm"), c.expected) << c.what;
        EXPECT_EQ(log.Has(LogLevel::Warning, {"start date"}), c.warned) << c.what;
        if (c.user) {
            // The user mission's own asset still has a zero date, and reading it would give this
            // warning even though the result came out right.
            EXPECT_FALSE(log.Has(LogLevel::Warning, {"mission settings"})) << c.what;
        }
        // Init puts the manager in place as the instance, also when the manager of an earlier case
        // still exists.
        EXPECT_EQ(MissionManager::instance.get(), &m);
    }
}

// Dirties the statics as an earlier, won mission would leave them, then checks that the begin
// clears them, starts the score at the initial 100 and raises its events in a fixed order.
TEST_F(MissionManagerTest, ANewMissionBeginsAfreshRunningAtNormalSpeedOnItsStartDate) {
    MissionManager::score = 5;
    MissionManager::counterA1 = MissionManager::counterB2 = 3;
    MissionManager::missionOver = MissionManager::missionWon = true;
    MissionManager& m = Begin();
    // The last event carries the mission's key and not its display name, which the result events
    // use.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"beginStart", "newMission", "begun", "started:ford"}));
    EXPECT_EQ(MissionManager::GetScore(), 100);
    EXPECT_EQ(MissionManager::GetCounterA1() + MissionManager::GetCounterB2(), 0);
    EXPECT_FALSE(MissionManager::IsMissionOver() || MissionManager::IsMissionWon());
    EXPECT_TRUE(GameStateFlags::GetFlag0());
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
    EXPECT_EQ(MissionClock::GetCurrentTime().ToString("yyyy-MM-dd HH:mm"), "1944-06-06 05:30");
    EXPECT_EQ(*MissionManager::difficultyLevels, std::vector<int>{1});
    EXPECT_EQ(MissionManager::GetSingleLevel(), 1);
    // A second begin clears the levels first, so the level is not listed twice.
    m.BeginMission();
    EXPECT_EQ(*MissionManager::difficultyLevels, std::vector<int>{1});
}

// While something the player must see first (the loading screen's tip) holds the start, the
// mission has not begun: its clock, its timers and the random stream stand, however long the hold
// lasts; it begins at the frame the hold is released, as it would have without one.
TEST_F(MissionManagerTest, AHeldStartBeginsNothingUntilTheHoldIsReleased) {
    // The hold has to be taken before Begin, because the frame run there would otherwise already
    // start the mission.
    MissionStartHold::Take("loading screen");
    Begin([](MissionManager& m) {
        // A timer zone of one second beside the manager, as a witness for whether the world's
        // timers run during the hold.
        auto& zone = GameObject::Create("Limit", m.gameObject().parent()).AddComponent<GoalZone>();
        zone.kind = GoalZoneKind::Timer;
        zone.delay = 1.0f;
    });
    // Compared after the wait: a single number drawn during the hold would shift the later ones
    // and make the mission depend on how long the hold lasted.
    const engine::Random::State random = engine::Random::state();
    const engine::DateTime clock = MissionClock::GetCurrentTime();
    // At 60 frames a second this is five seconds, five times the zone's delay, so a timer that ran
    // would have finished long ago.
    for (int i = 0; i < 300; ++i) engine.Step();
    EXPECT_TRUE(events.lines.empty());
    EXPECT_FALSE(GameStateFlags::GetFlag0());
    EXPECT_EQ(MissionClock::GetCurrentTime(), clock);
    EXPECT_EQ(GameObject::Find("Registry/Limit")->GetComponent<GoalZone>()->delayTimer, 0.0f);
    EXPECT_TRUE(engine::Random::state() == random);

    // The name has to be the one the hold was taken under. One frame is then enough for the whole
    // begin.
    MissionStartHold::Release("loading screen");
    engine.Step();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"beginStart", "newMission", "begun", "started:ford"}));
    EXPECT_TRUE(GameStateFlags::GetFlag0());
    EXPECT_EQ(MissionClock::GetCurrentTime().ToString("yyyy-MM-dd HH:mm"), "1944-06-06 05:30");
    engine.StepSeconds(2.0f);
    EXPECT_TRUE(GameObject::Find("Registry/Limit")->GetComponent<GoalZone>()->IsCompleted())
        << "the world runs from the begin on";
}

// A saved game begins without the newMission event and keeps its own score, counters and time. The
// record holds two scores and a win from before; as it is in progress, the running score 340
// counts and neither the best score 900 nor the win is taken over.
TEST_F(MissionManagerTest, AContinuedSavedGameKeepsTheRestoredState) {
    // The game flow restores the record it was started with; the begin then keeps it.
    GameStateFlags::SetFlag3(true);
    // The entry keeps the best score and an earlier win; the game goes on from its own state.
    GameFlow::savedRecord->score = 900;
    GameFlow::savedRecord->runningScore = 340;
    GameFlow::savedRecord->won = true;
    GameFlow::savedRecord->counterA2 = 4;
    GameFlow::savedRecord->gameSeconds = 1200.0f;
    // This marks the game as saved in play, which is why the mission is expected to be neither
    // over nor won after the restore.
    GameFlow::savedRecord->inProgress = true;
    GameFlow::savedRecord->profileName = "Kowalski";
    MissionManager& m = Begin();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"beginStart", "begun", "started:ford"}));
    EXPECT_EQ(MissionManager::GetScore(), 340);
    EXPECT_EQ(MissionManager::GetCounterA2(), 4);
    // The frame run by Begin adds about 2/60 of a second at speed 2, so the time is compared with
    // a tolerance.
    EXPECT_NEAR(m.GetGameSeconds(), 1200.0f, 1.0f) << "restored, then one frame ticked";
    EXPECT_EQ(MissionManager::GetPlayerName(), "Kowalski");
    EXPECT_FALSE(MissionManager::IsMissionOver());
    EXPECT_FALSE(MissionManager::IsMissionWon()) << "a game saved in play has not been won";
    EXPECT_TRUE(GameStateFlags::GetFlag0());
    // The flag is used up by the begin; left standing, it would make a later begin treat its
    // mission as a continued one too.
    EXPECT_FALSE(GameStateFlags::GetFlag3()) << "the saved game is in";
}

// With flag 10 up, the manager raises its first event and then leaves the rest to the game flow.
// No mission runs afterwards, so flag 0 stays down and the begun event does not come.
TEST_F(MissionManagerTest, APendingReplayHandsTheBeginToTheGameFlow) {
    GameStateFlags::SetFlag10(true);
    LogCapture log;
    Begin();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"beginStart"}));
    EXPECT_FALSE(GameStateFlags::GetFlag10()) << "the pending action is consumed";
    EXPECT_FALSE(GameStateFlags::GetFlag0()) << "the replay, not the mission, runs";
    // The warning shows that the game flow was really asked to load the slot, and that the begin
    // was not just dropped.
    EXPECT_TRUE(log.Has(LogLevel::Warning, {"LoadSlot"}));
}

TEST_F(MissionManagerTest, ABriefingVideoWithoutAPanelToPlayItBeginsAtOnce) {
    GameFlow::videosShown = true;
    Begin([](MissionManager& m) {
        m.missionStats->briefingVideo.clip = "videos/briefing";
        GameObject::Create("Video").AddComponent<BriefingVideoPanel>();  // no video player yet
    });
    // Up after the single frame of Begin, so a panel that cannot play its clip does not leave the
    // mission waiting for the video to end.
    EXPECT_TRUE(GameStateFlags::GetFlag0());
    EXPECT_EQ(events.lines.front(), "beginStart");
}

TEST_F(MissionManagerTest, TimersCountRealAndGameTimeAndStopAtTheirLimits) {
    MissionManager& m = Begin();
    // Takes away the time of the frame that Begin ran, so the next 60 frames are measured from
    // zero.
    m.ResetTimers();
    const int speed = MissionClock::GetSpeed();
    ASSERT_EQ(speed, 2);
    engine.Step(60);
    EXPECT_NEAR(m.GetElapsedRealSeconds(), 1.0f, 1e-3f);
    // One real second at speed 2 makes two game seconds.
    EXPECT_NEAR(m.GetGameSeconds(), 1.0f * static_cast<float>(speed), 1e-2f);
    m.elapsedRealSeconds = MissionManager::kMaxRealSeconds - 0.001f;
    m.gameSeconds = MissionManager::kMaxGameSeconds - 0.001f;
    // One frame would carry both timers past their limits. After two they must stand on the
    // limits, which the exact comparison below demands.
    engine.Step(2);
    EXPECT_EQ(m.GetElapsedRealSeconds(), MissionManager::kMaxRealSeconds);
    EXPECT_EQ(m.GetGameSeconds(), MissionManager::kMaxGameSeconds);
    EXPECT_EQ(MissionManager::GetGameHours(), 278);  // 999999 / 3600 = 277.8
}

// Covers the end of a won mission: the score, the result events, the listeners and the lock of the
// clock. The listeners told are the direct children of the results root and the children of those,
// each parent before its own, which gives A, A1, B, B1.
TEST_F(MissionManagerTest, AWinScoresOnceSendsItsResultEventsAndTellsTheListenersInOrder) {
    std::vector<std::string> heard;
    MissionManager& m = Begin([&](MissionManager& manager) {
        GameObject& root = GameObject::Create("Results");
        manager.resultListenersRoot = &root.transform();
        for (const char* name : {"A", "B"}) {
            GameObject& child = GameObject::Create(name, &root);
            child.AddComponent<ProbeListener>().heard = &heard;
            // A second listener on the same object is not told; only the first is taken.
            child.AddComponent<ProbeListener>().heard = &heard;
            GameObject::Create(std::string(name) + "1", &child).AddComponent<ProbeListener>().heard = &heard;
            // This object has no listener itself, and the one below it lies a level too deep, so
            // neither A3 nor B3 may turn up in the list.
            GameObject& grand = GameObject::Create(std::string(name) + "2", &child);
            GameObject::Create(std::string(name) + "3", &grand).AddComponent<ProbeListener>().heard = &heard;
        }
    });
    events.lines.clear();
    m.gameSeconds = 7200.0f;     // 2 game hours: a penalty of 3600
    m.elapsedRealSeconds = 2.5f;  // reported as 2
    // The score goes from 100 to 3700. The win adds 100 and takes 7200 * 0.5 = 3600, which leaves
    // 200.
    MissionManager::AddScore(3600);
    MissionManager::counterA1 = 1;
    MissionManager::counterA2 = 2;
    MissionManager::FinishWon();
    // A mission ends once. This call and the loss after it must change nothing, or the penalty
    // would be taken again and more events would follow.
    MissionManager::FinishWon();
    MissionManager::FinishLost();
    EXPECT_TRUE(MissionManager::IsMissionOver());
    EXPECT_TRUE(MissionManager::IsMissionWon());
    EXPECT_FALSE(GameStateFlags::GetFlag0());
    EXPECT_EQ(MissionManager::GetScore(), 200) << "100 + 3600 + 100 - 3600, once";
    // The name comes first and the plain won event last, with the values between them in a fixed
    // order. The real time of 2.5 seconds is reported as 2 and the 7200 game seconds as 2 hours.
    EXPECT_EQ(events.lines, (std::vector<std::string>{
                                "name:Operation Ford", "wonScore:Operation Ford|200", "wonA1:Operation Ford|1",
                                "wonA2:Operation Ford|2", "wonElapsed:Operation Ford|2", "wonHours:Operation Ford|2",
                                "wonLevel:Operation Ford|level|1", "won"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "A1", "B", "B1"}));
    EXPECT_EQ(MissionClock::GetRunState(), MissionClock::kNormal);
    EXPECT_TRUE(MissionClock::IsLocked()) << "an ended mission stays at normal speed";
}

// Destroys another listener at once when told of the win.
struct DestroyingListener : engine::Behaviour, MissionResultListener {
    GameObject* victim = nullptr;
    // The destruction takes effect at once and not at the end of the frame, so the objects change
    // while the manager is still going through them.
    void OnMissionWon(MissionManager&) override { engine::DestroyImmediate(*victim); }
};

// The second listener is gone before its turn, so it must be passed over without being touched,
// and the third must still be told.
TEST_F(MissionManagerTest, AListenerThatDestroysALaterOneStopsOnlyThatOne) {
    std::vector<std::string> heard;
    Begin([&](MissionManager& manager) {
        GameObject& root = GameObject::Create("Results");
        manager.resultListenersRoot = &root.transform();
        // The victim is set further down, once the second object exists. The order of creation
        // matters, as the destroying listener has to be told first.
        auto& first = GameObject::Create("First", &root).AddComponent<DestroyingListener>();
        GameObject& second = GameObject::Create("Second", &root);
        second.AddComponent<ProbeListener>().heard = &heard;
        GameObject::Create("Third", &root).AddComponent<ProbeListener>().heard = &heard;
        first.victim = &second;
    });
    MissionManager::FinishWon();
    EXPECT_EQ(heard, (std::vector<std::string>{"Third"}));
}

TEST_F(MissionManagerTest, ALossScoresZeroUnlessTheAssetKeepsTheScore) {
    for (const bool keep : {false, true}) {
        events.lines.clear();
        MissionManager& m = Begin([keep](MissionManager& manager) { manager.missionStats->keepScoreOnLoss = keep; });
        // Set after Begin, which starts the time afresh. Twenty game seconds cost 10 points, so a
        // kept score is 100 + 100 - 10 = 190.
        m.gameSeconds = 20.0f;
        MissionManager::FinishLost();
        EXPECT_EQ(MissionManager::GetScore(), keep ? 190 : 0);
        EXPECT_FALSE(MissionManager::IsMissionWon());
        // A loss ends with the level event; the plain won event has no counterpart here, which the
        // count below confirms.
        EXPECT_EQ(events.lines.back(), "lostLevel:Operation Ford|level|1");
        EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "won"), 0);
    }
}

// There are two separate refusals: with an instance that has not begun, the triggers log a
// warning, and with no instance at all the call logs an error. In neither case may the mission
// count as over.
TEST_F(MissionManagerTest, AMissionThatHasNotBegunCannotEnd) {
    auto& m = GameObject::Create("Mission").AddComponent<MissionManager>();
    m.missionStats = Stats();
    m.Init();  // the instance exists, but play has not begun
    LogCapture log;
    MissionEndTrigger::WinMission();
    MissionEndTrigger::LoseMission();
    EXPECT_FALSE(MissionManager::IsMissionOver());
    // One warning for the win and one for the loss.
    EXPECT_EQ(log.Count(LogLevel::Warning, {"no mission is running"}), 2);
    MissionManager::instance = nullptr;
    MissionManager::FinishWon();
    EXPECT_TRUE(log.Has(LogLevel::Error, {"MissionManager", "FinishWon"}));
    EXPECT_FALSE(MissionManager::IsMissionOver());
}

// The level event names the level when the list holds just one, and 666 for several or none. The
// extra event for level two needs level 2 alone, so a list of 1 and 2 does not raise it.
TEST_F(MissionManagerTest, LevelEventsCarryTheSingleLevelOr666) {
    const struct {
        std::vector<int> levels;
        const char* level;
        bool atTwo;
    } cases[] = {{{2}, "2", true}, {{1, 2}, "666", false}, {{}, "666", false}};
    for (const auto& c : cases) {
        events.lines.clear();
        Begin();
        // Assigned after Begin, as the begin clears the list and enters the current level.
        MissionManager::difficultyLevels = c.levels;  // as a continued game's record left them
        MissionManager::FinishWon();
        // Counts from the end of the log: the level event is followed by won, and at level two by
        // one more event, so it stands second or third from last.
        EXPECT_EQ(events.lines[events.lines.size() - (c.atTwo ? 3 : 2)], std::string("wonLevel:Operation Ford|level|") + c.level);
        EXPECT_EQ(events.lines.back() == "wonAtLevelTwo", c.atTwo);
        // The save record follows the same rule, so the event and the saved mark cannot disagree.
        EXPECT_EQ(MissionManager::CaptureSaveRecord(false).wonAtLevelTwo, c.atTwo);
    }
}

TEST_F(MissionManagerTest, AnEditorTestMissionReportsTheNameOfATextObjectWithoutTexts) {
    Begin();
    // Raised after the begin, so the name is chosen when the mission ends and not when it starts.
    GameStateFlags::SetFlag7(true);
    MissionManager::FinishLost();
    // A loss raises seven events, from the name to the level, so the seventh from the end is the
    // name. The text object is there but has no texts, and so gives its fallback.
    EXPECT_EQ(events.lines[events.lines.size() - 7], std::string("name:") + TextObject::kFallbackText);
    EXPECT_TRUE(MissionManager::GetMissionName()->texts.empty());
}

// The event fires once for each limit kept, so the count tells how many of the three passed. Times
// must be below their limit, while losses may equal it, and killed and wounded together make up
// one limit.
TEST_F(MissionManagerTest, WinConditionEventsFireForEachLimitMetStrictlyBelowTheTimesAndUpToTheLosses) {
    struct Case {
        float real, game;
        int killed, wounded;
        int fired;
    };
    // Limits: 600 real seconds, 3600 game seconds, at most 2 killed and 3 wounded.
    const Case cases[] = {
        {599, 3599, 2, 3, 3},  // every limit met; equal loss counts pass
        {600, 3600, 2, 3, 1},  // times equal to their limit do not pass
        {10, 10, 3, 0, 2},     // one killed too many
        {10, 4000, 0, 4, 1},   // one wounded too many, game time over
    };
    for (const Case& c : cases) {
        // Counted anew for each case; the listener refers to this variable and is called while the
        // case is still running.
        int fired = 0;
        MissionManager& m = Begin([&](MissionManager& manager) {
            GameObject& root = GameObject::Create("Results");
            manager.resultListenersRoot = &root.transform();
            auto& w = GameObject::Create("Limits", &root).AddComponent<WinConditionEvents>();
            w.checkRealTime = w.checkGameTime = w.checkLosses = true;
            w.realTimeLimit = 600;
            w.gameTimeLimit = 3600;
            w.killedLimit = 2;
            w.woundedLimit = 3;
            w.onConditionMet.AddListener([&fired] { ++fired; });
        });
        // The times and losses are set after Begin, which would reset them, and before the win,
        // when they are read.
        m.elapsedRealSeconds = c.real;
        m.gameSeconds = c.game;
        // The killed are counted in counterA2 and the wounded in counterA1, so the two must not be
        // swapped here.
        MissionManager::counterA2 = c.killed;
        MissionManager::counterA1 = c.wounded;
        MissionManager::FinishWon();
        EXPECT_EQ(fired, c.fired) << c.real << " " << c.game << " " << c.killed << " " << c.wounded;
    }
    // Told of a result that is not a win, it fires nothing.
    WinConditionEvents lone;
    int fired = 0;
    lone.checkLosses = true;
    lone.onConditionMet.AddListener([&fired] { ++fired; });
    // The last case ended with a win and this static still says so, so it is taken back before the
    // direct call.
    MissionManager::missionWon = false;
    lone.OnMissionWon(*MissionManager::instance);
    EXPECT_EQ(fired, 0);
}

// Takes a record from a running mission, sends it through its binary form, and applies it to a new
// mission in another engine. The values differ from those a fresh mission starts with, so a field
// that was not restored shows.
TEST_F(MissionManagerTest, ASaveRecordRoundTripsThroughItsFileFormAndAppliesToAFreshMission) {
    MissionManager& m = Begin();
    // These fractions are exact in binary, so the restored times can be compared for equality.
    m.elapsedRealSeconds = 125.5f;
    m.gameSeconds = 3000.25f;
    MissionManager::score = 420;
    MissionManager::counterA1 = 1, MissionManager::counterA2 = 2, MissionManager::counterB1 = 3,
    MissionManager::counterB2 = 4;
    MissionManager::difficultyLevels = {1, 2};
    const engine::DateTime clock = *engine::DateTime::Create(1944, 6, 6, 7, 45, 10);
    MissionClock::SetCurrentTime(clock);
    // The false argument leaves the world out, so the record holds the mission's own state without
    // its objectives and zones.
    const MissionSaveRecord record = MissionManager::CaptureSaveRecord(false);
    EXPECT_EQ(record.missionId, 7);
    EXPECT_TRUE(record.inProgress);
    EXPECT_FALSE(record.won);
    EXPECT_FALSE(record.world.has_value());

    // Through the binary object serialiser, as a slot file stores it.
    const auto bytes = engine::ObjectSerializer::ToBytes(record);
    const auto back = engine::ObjectSerializer::FromBytes<MissionSaveRecord>(bytes, "slot 7");
    // Stops here on a failed read, since the result is used right after.
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, record);

    // A fresh mission scene, in a fresh engine, takes it back.
    engine::Engine next;
    // Begin works in the current engine, which is now the new one. The mission is begun before the
    // record is applied, so its fresh values are there to be overwritten.
    MissionManager& fresh = Begin();
    MissionSaveRecord applied = *back;
    // Changed from the captured record to make it a finished, won mission, which the last checks
    // expect to find again.
    applied.inProgress = false;
    applied.won = true;
    applied.profileName = "Sergeant";
    MissionManager::ApplySaveRecord(applied, RestoreMode::Full);
    // No frame runs between applying the record and reading it, so the timers have not moved.
    EXPECT_EQ(fresh.GetElapsedRealSeconds(), 125.5f);
    EXPECT_EQ(fresh.GetGameSeconds(), 3000.25f);
    EXPECT_EQ(MissionManager::GetScore(), 420);
    // The four counters 1, 2, 3 and 4 are put together as digits, so two that were swapped would
    // give another number than 1234.
    EXPECT_EQ(MissionManager::GetCounterA1() * 1000 + MissionManager::GetCounterA2() * 100 +
                  MissionManager::GetCounterB1() * 10 + MissionManager::GetCounterB2(),
              1234);
    EXPECT_EQ(MissionClock::GetCurrentTime(), clock);
    EXPECT_EQ(*MissionManager::difficultyLevels, (std::vector<int>{1, 2}));
    EXPECT_TRUE(MissionManager::IsMissionOver());
    EXPECT_TRUE(MissionManager::IsMissionWon());
    EXPECT_EQ(MissionManager::GetPlayerName(), "Sergeant");
    (void)m;
}

// Applies the same record twice, once with the world and once without. The objective and the zone
// must come back in the first case and keep their start values in the second, while the record is
// taken in both.
TEST_F(MissionManagerTest, ARecordWithTheWorldRestoresObjectivesAndZonesAndOneWithoutLeavesThem) {
    // Used for the first scene and for each fresh one, so the ids 11 and 21 and the object paths
    // are the same when the record is applied.
    const auto build = [](MissionManager& m) {
        GameObject& root = *m.gameObject().parent();
        auto& tracker = GameObject::Create("Objectives", &root).AddComponent<ObjectiveTracker>();
        auto& win = GameObject::Create("Win", &tracker.gameObject()).AddComponent<MissionEndTrigger>();
        win.id = 11;
        auto& zone = GameObject::Create("Ford", &root).AddComponent<GoalZone>();
        zone.id = 21;
        zone.kind = GoalZoneKind::Manual;
    };
    Begin(build);
    auto* win = GameObject::Find("Registry/Objectives/Win")->GetComponent<MissionEndTrigger>();
    auto* zone = GameObject::Find("Registry/Ford")->GetComponent<GoalZone>();
    // These three values differ from a fresh scene's, which is what makes a missing restore
    // visible.
    win->SetArmed(true);
    zone->satisfied = true;
    zone->delayTimer = 12.5f;
    const MissionSaveRecord withWorld = MissionManager::CaptureSaveRecord(true);
    ASSERT_TRUE(withWorld.world.has_value());
    // A copy with nothing but the world removed, so the two runs differ in that one part.
    MissionSaveRecord without = withWorld;
    without.world.reset();

    for (const MissionSaveRecord* record : std::vector<const MissionSaveRecord*>{&without, &withWorld}) {
        // Destroyed at the end of each round together with its scene, which is why the two
        // pointers are looked up again after each Begin.
        engine::Engine fresh;
        Begin(build);
        win = GameObject::Find("Registry/Objectives/Win")->GetComponent<MissionEndTrigger>();
        zone = GameObject::Find("Registry/Ford")->GetComponent<GoalZone>();
        // This time the record goes through its JSON form, where the round trip test above uses
        // the binary one.
        const auto json = engine::record::Write(*record);
        const auto read = engine::record::FromJson<MissionSaveRecord>(json, "record");
        ASSERT_TRUE(read) << read.error();
        MissionManager::ApplySaveRecord(*read, RestoreMode::Full);
        const bool restored = record->world.has_value();
        EXPECT_EQ(win->IsArmed(), restored);
        EXPECT_EQ(zone->GetSatisfied(), restored);
        EXPECT_EQ(zone->delayTimer, restored ? 12.5f : 0.0f);
    }
}

// The static calls may be made with no mission at all. The first group returns neutral values in
// silence; the later ones also return them but log an error.
TEST_F(MissionManagerTest, WithoutAnInstanceTheStaticCallsAnswerNeutrally) {
    LogCapture log;
    EXPECT_EQ(MissionManager::GetGameHours(), 0);
    EXPECT_EQ(MissionManager::GetMissionName(), nullptr);
    EXPECT_EQ(MissionManager::GetDescriptionTextObject(), nullptr);
    EXPECT_EQ(MissionManager::GetTitleText(), MissionManager::kNoMissionText);
    EXPECT_EQ(MissionManager::GetSubtitleText(), MissionManager::kNoMissionText);
    EXPECT_EQ(MissionManager::GetPlayerName(), "");
    EXPECT_EQ(MissionManager::GetMissionAsset(), nullptr);
    EXPECT_EQ(MissionManager::GetChildComponent(), nullptr);
    EXPECT_FALSE(MissionManager::GetAssetFlagB());
    EXPECT_EQ(MissionManager::GetCampaignFloat(), 0.0f);
    // A checkpoint between the two groups: nothing up to here may have logged an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(MissionManager::GetAssetFlagA());
    EXPECT_EQ(MissionManager::GetCampaignIntA() + MissionManager::GetCampaignIntB(), 0);
    const MissionSaveRecord empty = MissionManager::CaptureSaveRecord(true);
    EXPECT_EQ(empty, MissionSaveRecord{});
    // Applying a record without an instance must leave the statics alone, so the 9 has to survive.
    MissionManager::score = 9;
    MissionManager::ApplySaveRecord(MissionSaveRecord{}, RestoreMode::Full);
    EXPECT_EQ(MissionManager::GetScore(), 9);
    // One for each of five calls: the asset flag, the two campaign numbers, the capture and the
    // apply.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    MissionManager::RaiseNameEvent();  // nothing to invoke, nothing logged
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST_F(MissionManagerTest, TheStaticGettersReadTheRunningMissionsAsset) {
    Begin([](MissionManager& m) {
        m.missionStats->woundedMayDie = true;
        m.missionStats->campaignIntB = 4;
    });
    EXPECT_EQ(MissionManager::GetTitleText(), "Victory");
    EXPECT_EQ(MissionManager::GetSubtitleText(), "Defeat");
    EXPECT_TRUE(MissionManager::GetAssetFlagA());
    EXPECT_EQ(MissionManager::GetCampaignIntB(), 4);
    std::string named;
    // Added after the start, so it hears the call made here and nothing from the begin.
    MissionManager::instance->onNameEvent.AddListener([&named](std::string n) { named = n; });
    MissionManager::RaiseNameEvent();
    EXPECT_EQ(named, "Operation Ford");
    MissionManager::AddCounterA1(3);
    // Moves one from the first counter to the second: 3 and 0 become 2 and 1, read together as 21.
    MissionManager::MoveCounterA();
    EXPECT_EQ(MissionManager::GetCounterA1() * 10 + MissionManager::GetCounterA2(), 21);
}

TEST_F(MissionManagerTest, ANewMissionWritesItsTextsAndBriefingTranscriptToTheCampaignJournal) {
    JournalCampaign* campaign = nullptr;
    Begin([&](MissionManager& m) {
        // Created while the scene is being built, as the journal entries are written during the
        // begin.
        campaign = &GameObject::Create("Campaign").AddComponent<JournalCampaign>();
        campaign->isActive = true;
        // Two captions, then a line without a caption field, which the transcript skips.
        m.missionStats->briefingVideo.captions = Text("0|Dawn at the ford.|2.5%2.5|Move out.|4%9");
    });
    // Two records are expected: one of kind 0 with the mission's texts and one of kind 1 with the
    // transcript. The count is asserted first because both are read by index.
    ASSERT_EQ(campaign->calls.size(), 2u);
    EXPECT_EQ(campaign->calls[0].kind, 0);
    EXPECT_EQ(campaign->calls[0].text, "Take the ford.");
    EXPECT_EQ(campaign->calls[0].secondText, "Operation Ford");
    EXPECT_EQ(campaign->calls[1].kind, 1);
    // The captions are parted by percent signs and their fields by bars. The middle field is the
    // text, and each text ends with a line break, also the last one.
    EXPECT_EQ(campaign->calls[1].text, "Dawn at the ford.\nMove out.\n");
    EXPECT_EQ(campaign->calls[1].secondText, "Mission date: 6/6/1944");

    // A continued saved game is already in the journal.
    campaign->calls.clear();
    GameStateFlags::SetFlag3(true);
    // Called directly with flag 3 up, as for a continued game. The captions are still set, so an
    // empty list shows that the flag stops the entries.
    MissionManager::instance->BeginMission();
    EXPECT_TRUE(campaign->calls.empty());
}

// The shared mission has no captions, so the transcript record is left out altogether and not
// written with an empty text.
TEST_F(MissionManagerTest, WithoutCaptionsOnlyTheMissionTextsGoToTheJournal) {
    JournalCampaign* campaign = nullptr;
    Begin([&](MissionManager&) {
        campaign = &GameObject::Create("Campaign").AddComponent<JournalCampaign>();
        campaign->isActive = true;
    });
    ASSERT_EQ(campaign->calls.size(), 1u);
    EXPECT_EQ(campaign->calls[0].kind, 0);
}

TEST_F(MissionManagerTest, TheBeginCentresTheMapCameraOnTheMissionsStartInsideItsLimits) {
    GameObject* camera = nullptr;
    Begin([&](MissionManager& m) {
        m.missionStats->cameraStart = {9.0f, 5.0f, 1.5f};
        camera = &GameObject::Create("Camera");
        camera->transform().SetPosition({0.0f, 40.0f, 0.0f});
        auto& c = GameObject::Create("MapCamera").AddComponent<MapCameraController>();
        c.mapCamera = &camera->AddComponent<engine::Camera>();
        c.initialized = true;  // the limits and height as set here
        c.targetHeight = 40.0f;
        c.clampMin = {1.0f, 0.0f, 1.0f};
        c.clampMax = {4.0f, 0.0f, 4.0f};
    });
    EXPECT_EQ(camera->transform().position(), (engine::Vector3{4.0f, 40.0f, 1.5f})) << "x clamped, height kept";
}

TEST_F(MissionManagerTest, TheChildPrefabsGuideRootIsTheChildComponent) {
    // Begin registers the types as well, so the call has to bear being made twice.
    RegisterGameTypes();
    testing_support::TempDir data;
    data.Write("prefabs/guide.json", R"({"objects": [{"name": "Guide", "components": [{"type": "GuideRoot"}]}]})");
    // Set before Begin, since the child prefab is loaded by its name during the start.
    engine.SetDataPath(data.str());
    MissionManager& m = Begin([](MissionManager& manager) { manager.childPrefab = "guide"; });
    engine::Component* child = MissionManager::GetChildComponent();
    ASSERT_NE(child, nullptr);
    EXPECT_NE(dynamic_cast<GuideRoot*>(child), nullptr);
    // The child is placed directly below the manager's own object and so belongs to the same
    // scene.
    EXPECT_EQ(&child->transform().parent()->gameObject(), &m.gameObject());
}

TEST_F(MissionManagerTest, ThePlayerIsTheRestoredProfileNameElseTheCurrentProfiles) {
    // Set before the start. No saved name exists at first, so this profile's name is what the
    // getter and the save record give.
    GameFlow::currentProfile = ProfileData{"Nowak", "0.1.0", {}, {}, {}};
    MissionManager& m = Begin();
    EXPECT_EQ(MissionManager::GetPlayerName(), "Nowak");
    EXPECT_EQ(MissionManager::CaptureSaveRecord(false).profileName, "Nowak");
    // A name restored from a saved game takes precedence, although the current profile is still
    // set.
    m.savedProfileName = "Wiśniewski";
    EXPECT_EQ(MissionManager::GetPlayerName(), "Wiśniewski");
}

// In all three cases the player leaves through the game flow at once. They differ in the log line
// about the missing closing video, which comes when a mission has none, but not when there is no
// mission or the video could not be played.
TEST_F(MissionManagerTest, ContinuingAfterTheResultLeavesThroughTheGameFlowUnlessAClosingVideoPlays) {
    struct Case {
        const char* what;
        bool instance;
        bool outro;
        bool panel;
        bool noClosingLine;
    };
    const Case cases[] = {
        {"no mission manager", false, false, false, false},
        {"no closing video", true, false, false, true},
        {"a closing video the panel cannot play", true, true, true, false},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so objects such as the video panel do not carry over.
        engine::Engine fresh;
        GameFlow::videosShown = true;
        if (c.instance) {
            Begin([&](MissionManager& m) {
                if (c.outro) m.missionStats->outroVideo.clip = "videos/outro";
                if (c.panel) GameObject::Create("Video").AddComponent<BriefingVideoPanel>();
            });
        }
        // Starts after Begin, so only the messages of leaving are counted.
        LogCapture log;
        MissionManager::ContinueAfterMission();
        // The game flow has no instance, so leaving ends in its missing-instance error.
        EXPECT_EQ(log.Count(LogLevel::Error, {"GameFlow.EndMissionAndReturn"}), 1) << c.what;
        EXPECT_EQ(log.Has(LogLevel::Info, {"no closing video"}), c.noClosingLine) << c.what;
    }
}

}  // namespace
}  // namespace game
