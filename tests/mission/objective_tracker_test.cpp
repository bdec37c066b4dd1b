/*
 * Runs mission objectives in a live scene and checks when a trigger fires, how the mission ends,
 * what a saved state carries, and how objectives show up in the list and on the map. Begin builds
 * and starts the scene with the objectives as children of the tracker; tests then reach them
 * through ObjectiveTracker::instance and Find. From there a test either calls CheckEndTriggers
 * itself, one check per call, or steps the engine and lets the tracker keep its own interval. The
 * list tests add a panel that is wired while inactive, because enabling it is what builds the
 * entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/config_entity.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "frontend/typed_message.h"
#include "mission/map_token_spawner.h"
#include "mission/mission_end_trigger.h"
#include "mission/mission_manager.h"
#include "mission/objective_marker.h"
#include "mission/objective_tracker.h"
#include "mission/objectives_list_panel.h"
#include "mission/scene_registry.h"
#include "mission_rig.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

using engine::GameObject;
using testing_rig::Text;

// Neither win nor loss: the objective raises its onFired event.
constexpr ObjectiveMode kAnyOther{3};

// The value goes in as the entry's default, so no setter has to run before the tracker or the
// panel reads it.
std::shared_ptr<ConfigEntity> FloatEntry(float value) {
    auto e = std::make_shared<ConfigEntity>();
    e->valueType = ConfigValueType::Float;
    e->defaultFloat = value;
    e->persistOnChange = false;
    return e;
}

// A running mission with a tracker of the given interval under the registry; objectives are
// added as the tracker's children.
class ObjectiveTrackerTest : public ::testing::Test {
protected:
    // Registers the scene, loads it and runs one step, so on return the first check has already
    // happened. Objectives armed inside the callback take part in that check; those armed
    // afterwards wait for the next one. Tests with a table call this once per row, which registers
    // the same scene name again and starts from a newly built mission. The results counter is not
    // reset by this.
    void Begin(float interval, std::function<void(ObjectiveTracker&)> objectives) {
        // The interval and the callback are captured by copy, because the engine holds on to the
        // builder. What the callback itself captures by reference stays the test's concern and
        // must live through the load.
        engine.RegisterSceneBuilder("mission", [this, interval, objectives](engine::Scene&) {
            GameObject& root = GameObject::Create("Registry");
            root.AddComponent<SceneRegistry>();
            // At speed 1 a check counts exactly one interval, which keeps the numbers in most
            // tests simple. The speed test overrides this.
            GameObject::Create("Clock").AddComponent<MissionClock>().normalSpeed = 1;
            auto& m = GameObject::Create("Mission", &root).AddComponent<MissionManager>();
            m.missionStats = std::make_shared<MissionStats>();
            m.missionStats->name = Text("Operation Ford");
            m.missionStats->description = Text("Hold the ford.");
            // 1 is valid as a year, a month and a day, so the mission starts on a real calendar
            // date.
            m.missionStats->startYear = m.missionStats->startMonth = m.missionStats->startDay = 1;
            // Wins and losses share one counter, so a mission that reported both would show up as
            // 2.
            m.onWonScore.AddListener([this](std::string) { ++results; });
            m.onLostScore.AddListener([this](std::string) { ++results; });
            auto& t = GameObject::Create("Objectives", &root).AddComponent<ObjectiveTracker>();
            t.intervalEntry = FloatEntry(interval);
            objectives(t);
        });
        engine::SceneManager::LoadScene("mission");
        engine.Step();  // start-up, begin, and the first tracker tick (which checks at once)
    }
    // Adds the objective as the last child of the tracker, so the order of these calls is the
    // order of the children. The trigger starts unarmed unless the test arms it, and the name
    // given here is what Find looks up.
    static MissionEndTrigger& Objective(ObjectiveTracker& t, const std::string& name, ObjectiveMode mode, float delay) {
        auto& trigger = GameObject::Create(name, &t.gameObject()).AddComponent<MissionEndTrigger>();
        trigger.mode = mode;
        trigger.delay = delay;
        return trigger;
    }
    // The tracker's child of that name, active or not.
    static MissionEndTrigger& Find(const std::string& name) {
        // Needs a tracker in place, so Begin must have run. The first child with a matching name
        // is used, and that child must carry a trigger, since the component is dereferenced
        // without a check.
        engine::Transform& root = ObjectiveTracker::instance->transform();
        for (int i = 0; i < root.childCount(); ++i) {
            if (root.GetChild(i).gameObject().name() == name)
                return *root.GetChild(i).gameObject().GetComponent<MissionEndTrigger>();
        }
        // Throwing fails the test with the missing name in the message, where returning a
        // reference would have nothing to refer to.
        throw std::runtime_error("no objective " + name);
    }

    engine::Engine engine;
    int results = 0;
};

// A check compares the count with the delay before it adds its interval, so firing comes one check
// after the count gets there. With delay 2.5 and interval 1 the count stands at 0, 1, 2 and 3 when
// the checks begin, and the fourth fires. With delay 0 the first check fires.
TEST_F(ObjectiveTrackerTest, AnArmedTriggerFiresAtTheCheckWhereTheCountedIntervalsReachItsDelay) {
    struct Case {
        float delay, interval;
        int firingCheck;
    };
    const Case cases[] = {{3.0f, 1.0f, 4}, {0.0f, 1.0f, 1}, {2.5f, 1.0f, 4}, {1.0f, 0.5f, 3}, {1.0f, 2.0f, 2}};
    for (const Case& c : cases) {
        int fired = 0;
        Begin(c.interval, [&](ObjectiveTracker& t) {
            auto& trigger = Objective(t, "Event", kAnyOther, c.delay);
            trigger.onFired.AddListener([&fired] { ++fired; });
        });
        ObjectiveTracker& tracker = *ObjectiveTracker::instance;
        MissionEndTrigger& trigger = Find("Event");
        // Armed after Begin, so the check made during start-up has counted nothing and the loop
        // below starts from zero.
        trigger.SetArmed(true);
        int check = 0;
        // The cap ends the loop for a trigger that never fires; the comparison below then fails
        // instead of the test hanging.
        while (fired == 0 && check < 10) {
            ++check;
            tracker.CheckEndTriggers();
        }
        EXPECT_EQ(check, c.firingCheck) << c.delay << " / " << c.interval;
        EXPECT_FALSE(trigger.gameObject().activeSelf());
        EXPECT_FALSE(trigger.IsArmed());
        tracker.CheckEndTriggers();  // an inactive trigger is skipped
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(ObjectiveTrackerTest, TheTrackerChecksAtItsFirstTickThenOncePerIntervalOfFrameTime) {
    // The delay of 100 is far out of reach, so the trigger stays active and its count shows how
    // many checks have run.
    Begin(0.5f, [](ObjectiveTracker& t) { Objective(t, "Event", kAnyOther, 100.0f); });
    MissionEndTrigger& trigger = Find("Event");
    trigger.SetArmed(true);
    engine.Step();  // the countdown of the first check is running
    EXPECT_EQ(trigger.elapsed, 0.0f);
    engine.StepSeconds(2.0f);
    // About one check per half second, and each counts one interval.
    EXPECT_GE(trigger.elapsed, 1.5f);
    // Four checks of 0.5 make 2.0. Frames need not land exactly on the interval, so the last check
    // may fall just outside the two seconds, which leaves 1.5.
    EXPECT_LE(trigger.elapsed, 2.0f);
}

// The checks come once per interval of frame time, but a hold counts mission time: at sixty times
// the speed a five-minute hold takes five seconds, as the mission's time limit shrinks with it.
TEST_F(ObjectiveTrackerTest, AHoldCountsMissionTimeAtEveryGameSpeed) {
    struct Case {
        int speed;
        float frameSeconds;
        bool fired;
    };
    // At speed 60 a one-second interval counts 60, so five checks reach 300 and the sixth fires.
    // Four seconds is too short for that and 6.5 is enough. At speed 1 the same 6.5 seconds count
    // about 6 of the 300.
    const Case cases[] = {{1, 6.5f, false}, {60, 4.0f, false}, {60, 6.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        int fired = 0;
        Begin(1.0f, [&](ObjectiveTracker& t) {
            Objective(t, "Hold", kAnyOther, 300.0f).onFired.AddListener([&fired] { ++fired; });
        });
        MissionClock::instance->normalSpeed = c.speed;
        // Comes after the assignment so that the clock takes up the new speed, and before arming
        // so that every counted interval uses it.
        MissionClock::SetNormalSpeed();
        Find("Hold").SetArmed(true);
        engine.StepSeconds(c.frameSeconds);
        EXPECT_EQ(fired, c.fired ? 1 : 0) << "after " << c.frameSeconds << " s of frame time";
    }
}

// All three are armed while the scene is being built, so the single check inside Begin handles
// them in child order: Win ends the mission, Lose finds it already decided, and After still raises
// its event. That is why the expectations follow Begin directly.
TEST_F(ObjectiveTrackerTest, TwoTriggersDueInOneCheckBothFireButTheMissionEndsOnceAsTheFirstSays) {
    int fired = 0;
    Begin(1.0f, [&](ObjectiveTracker& t) {
        Objective(t, "Win", ObjectiveMode::Win, 0.0f).SetArmed(true);
        Objective(t, "Lose", ObjectiveMode::Loss, 0.0f).SetArmed(true);
        auto& after = Objective(t, "After", kAnyOther, 0.0f);
        after.SetArmed(true);
        after.onFired.AddListener([&fired] { ++fired; });
    });
    EXPECT_FALSE(Find("Win").gameObject().activeSelf());
    EXPECT_FALSE(Find("Lose").gameObject().activeSelf());
    EXPECT_EQ(fired, 1) << "the check goes on after the mission ended";
    EXPECT_TRUE(MissionManager::IsMissionOver());
    EXPECT_TRUE(MissionManager::IsMissionWon());
    EXPECT_EQ(results, 1) << "one result, not two";
}

// Two separate reasons for not firing are tested. Hidden is armed with no delay but inactive at
// the first check, and Late is armed only after the mission was lost, when a check no longer
// touches any trigger.
TEST_F(ObjectiveTrackerTest, NoCheckRunsOnceTheMissionIsOverAndInactiveOrBareChildrenAreSkipped) {
    int fired = 0;
    Begin(1.0f, [&](ObjectiveTracker& t) {
        auto& hidden = Objective(t, "Hidden", kAnyOther, 0.0f);
        hidden.SetArmed(true);
        hidden.onFired.AddListener([&fired] { ++fired; });
        hidden.gameObject().SetActive(false);
        GameObject::Create("Label", &t.gameObject());  // no trigger
        // Adding 10 instead of 1 lets a wrong count tell which of the two objectives fired.
        Objective(t, "Late", kAnyOther, 0.0f).onFired.AddListener([&fired] { fired += 10; });
    });
    EXPECT_EQ(fired, 0);
    MissionManager::FinishLost();
    Find("Late").SetArmed(true);
    ObjectiveTracker::instance->CheckEndTriggers();
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(Find("Late").IsArmed());
}

// Two armed checks bring the count to its delay of 2 without firing yet. The check made while
// disarmed neither adds to it nor fires, so the count is still 2 when the trigger is armed again.
TEST_F(ObjectiveTrackerTest, DisarmingKeepsTheCountAndResetCountdownStartsItAgain) {
    Begin(1.0f, [](ObjectiveTracker& t) { Objective(t, "Event", kAnyOther, 2.0f); });
    ObjectiveTracker& tracker = *ObjectiveTracker::instance;
    MissionEndTrigger& trigger = Find("Event");
    int fired = 0, resets = 0;
    trigger.onFired.AddListener([&fired] { ++fired; });
    trigger.onCountdownReset.AddListener([&resets] { ++resets; });
    trigger.SetArmed(true);
    tracker.CheckEndTriggers();
    tracker.CheckEndTriggers();
    trigger.SetArmed(false);
    tracker.CheckEndTriggers();
    EXPECT_EQ(trigger.elapsed, 2.0f);
    // Armed again with the count already at its delay: fires at the next check.
    trigger.SetArmed(true);
    tracker.CheckEndTriggers();
    EXPECT_EQ(fired, 1);
    // Both passes must leave the count at zero, but the silent one raises no event, hence a single
    // reset in total.
    for (const bool silent : {false, true}) {
        trigger.silentReset = silent;
        trigger.ResetCountdown();
        EXPECT_EQ(trigger.elapsed, 0.0f);
    }
    EXPECT_EQ(resets, 1);
}

// A state holds the id, then whether the object is active, then whether it is armed. Capturing
// writes one state per child in child order, even where ids repeat, as with A and C.
TEST_F(ObjectiveTrackerTest, StatesAreCapturedPerChildAndRestoredByIdWithoutTheCountOrTheListing) {
    Begin(1.0f, [](ObjectiveTracker& t) {
        Objective(t, "A", kAnyOther, 5.0f).id = 1;
        Objective(t, "B", kAnyOther, 5.0f).id = 2;
        Objective(t, "C", kAnyOther, 5.0f).id = 1;  // shares A's id
    });
    ObjectiveTracker& tracker = *ObjectiveTracker::instance;
    Find("A").SetArmed(true);
    Find("B").gameObject().SetActive(false);
    const ObjectiveTrackerRecord record = tracker.CaptureState();
    EXPECT_EQ(record.states, (std::vector<ObjectiveState>{{1, true, true}, {2, false, false}, {1, true, false}}));

    // Neither of these is part of the record, so both must come through the restore untouched.
    Find("A").elapsed = 3.0f;
    Find("A").SetListed(true);
    // Every state with a trigger's id applies, in record order: the last one holds.
    tracker.RestoreState({{{2, true, true}, {1, false, true}, {1, true, false}, {9, false, false}}});
    EXPECT_TRUE(Find("A").gameObject().activeSelf());
    EXPECT_FALSE(Find("A").IsArmed());
    EXPECT_EQ(Find("A").elapsed, 3.0f);
    EXPECT_TRUE(Find("A").IsListed());
    // Id 1 appears twice, so A is first switched off and armed, then switched on and disarmed, and
    // C goes the same way. Id 9 belongs to no child and has no effect.
    EXPECT_TRUE(Find("B").gameObject().activeSelf());
    EXPECT_TRUE(Find("B").IsArmed());
    EXPECT_FALSE(Find("C").IsArmed());
}

TEST_F(ObjectiveTrackerTest, AfterARestoreAnInactiveObjectiveIsSkippedAndAnArmedOneCountsOn) {
    Begin(1.0f, [](ObjectiveTracker& t) {
        Objective(t, "A", kAnyOther, 3.0f).id = 1;
        Objective(t, "B", kAnyOther, 0.0f).id = 2;
        Objective(t, "Over", kAnyOther, 2.0f).id = 3;
    });
    ObjectiveTracker& tracker = *ObjectiveTracker::instance;
    int firedA = 0, firedB = 0, firedOver = 0;
    Find("A").onFired.AddListener([&firedA] { ++firedA; });
    Find("B").onFired.AddListener([&firedB] { ++firedB; });
    Find("Over").onFired.AddListener([&firedOver] { ++firedOver; });
    // The counts are set by hand because a record does not carry them. For A the first check
    // starts at 2, below 3, and adds 1; the second starts at 3 and fires.
    Find("A").elapsed = 2.0f;     // kept by the restore: one more check reaches the delay
    Find("Over").elapsed = 5.0f;  // already past its delay when armed
    tracker.RestoreState({{{1, true, true}, {2, false, true}, {3, true, true}}});
    tracker.CheckEndTriggers();
    EXPECT_EQ(firedA, 0) << "the count goes on from 2 to its delay of 3 here and fires at the next check";
    EXPECT_EQ(firedOver, 1) << "an elapsed count above the delay fires at the first check";
    tracker.CheckEndTriggers();
    EXPECT_EQ(firedA, 1);
    EXPECT_EQ(firedB, 0) << "restored inactive, so never checked";
    // Being inactive does not clear the armed flag, so both values of the state are restored
    // independently.
    EXPECT_TRUE(Find("B").IsArmed());
}

TEST_F(ObjectiveTrackerTest, PingPutsTokensAtTheObjectiveAndItsObjectsUnlessTokensAreSwitchedOff) {
    testing_support::TempDir data;
    // The prefab must be on disk under the data path before the first ping that spawns a token,
    // because the spawner finds it by name.
    data.Write("prefabs/token.json", R"({"objects": [{"name": "Token"}]})");
    engine.SetDataPath(data.str());
    Begin(1.0f, [](ObjectiveTracker& t) {
        auto& trigger = Objective(t, "Event", kAnyOther, 0.0f);
        trigger.transform().SetPosition({1, 0, 2});
        trigger.pingSelf = trigger.pingObjects = true;
        GameObject& bridge = GameObject::Create("Bridge");
        bridge.transform().SetPosition({3, 0, 4});
        // The null entry must be skipped: the objective itself and the bridge make two tokens, in
        // that order.
        trigger.objectsToPing = {&bridge, nullptr};
    });
    Find("Event").Ping();  // without a spawner nothing happens
    GameObject& spawnerObject = GameObject::Create("Tokens");
    auto& spawner = spawnerObject.AddComponent<MapTokenSpawner>();
    spawner.tokenPrefab = "token";
    spawner.disableEntry = std::make_shared<ConfigEntity>();
    spawner.disableEntry->persistOnChange = false;
    Find("Event").Ping();
    ASSERT_EQ(spawnerObject.transform().childCount(), 2);
    EXPECT_EQ(spawnerObject.transform().GetChild(0).position(), (engine::Vector3{1, 0, 2}));
    EXPECT_EQ(spawnerObject.transform().GetChild(1).position(), (engine::Vector3{3, 0, 4}));
    // With the switch on a ping adds nothing, and the two tokens already placed stay where they
    // are.
    spawner.disableEntry->SetBool(true);
    Find("Event").Ping();
    EXPECT_EQ(spawnerObject.transform().childCount(), 2);
}

// The objectives list: one entry per active objective, rebuilt whenever the panel is enabled.
TEST_F(ObjectiveTrackerTest, TheListShowsActiveObjectivesAndDropsThoseThatFired) {
    // The prefab names its components by type, so those types have to be registered before an
    // entry is created from it.
    RegisterGameTypes();
    testing_support::TempDir data;
    // An entry types its objective's text into its own text element and tints its graphic.
    data.Write("prefabs/entry.json", R"({"objects": [{"name": "Entry", "components": [
        {"type": "Image"}, {"type": "Text"},
        {"type": "TypedMessage", "textElement": "Entry", "autoPlay": false, "autoHide": false, "typeDuration": 0.5},
        {"type": "ObjectiveMarker", "graphic": "Entry", "typedText": "Entry"}]}]})");
    engine.SetDataPath(data.str());
    MissionEndTrigger* keep = nullptr;
    MissionEndTrigger* hidden = nullptr;
    Begin(1.0f, [&](ObjectiveTracker& t) {
        auto& hold = Objective(t, "Hold", ObjectiveMode::Win, 0.0f);
        hold.text = Text("Hold the ford");
        hold.color = engine::Color::green();
        keep = &Objective(t, "Keep", kAnyOther, 0.0f);
        keep->text = Text("Keep the truck");
        hidden = &Objective(t, "Hidden", kAnyOther, 0.0f);
        hidden->gameObject().SetActive(false);
    });
    GameObject& panelObject = GameObject::Create("Panel");
    // Kept inactive until all references are set, because enabling the panel fills the list at
    // once and needs the container and the prefab by then.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<ObjectivesListPanel>();
    auto& title = GameObject::Create("Title", &panelObject).AddComponent<engine::ui::Text>();
    auto& description = GameObject::Create("Description", &panelObject).AddComponent<engine::ui::Text>();
    panel.titleText = &title;
    panel.descriptionText = &description;
    GameObject& container = GameObject::Create("Container", &panelObject);
    auto& rect = container.AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {200.0f, 0.0f};
    auto& grid = container.AddComponent<engine::ui::GridLayoutGroup>();
    grid.cellSize = {200.0f, 30.0f};
    grid.spacing = {0.0f, 5.0f};
    panel.container = &container.transform();
    panel.entryPrefab = "entry";
    panel.appendSuffix = true;
    panelObject.SetActive(true);
    // Every row counts its height plus the spacing, the last one included: 2 * (30 + 5) = 70. The
    // width keeps its 200.
    EXPECT_EQ(rect.sizeDelta, (engine::Vector2{200.0f, 70.0f})) << "the list fits its two entries";
    EXPECT_EQ(title.text, "Operation Ford");
    EXPECT_EQ(description.text, "Hold the ford.\n");
    ASSERT_EQ(panel.entries.size(), 2u);
    EXPECT_EQ(panel.entries[0]->graphic->color, engine::Color::green());
    // Slightly longer than the 0.5 seconds an entry takes to type, so the whole text is there to
    // compare.
    engine.StepSeconds(0.6f);  // the typing
    const auto shown = [](ObjectiveMarker& entry) { return entry.gameObject().GetComponent<engine::ui::Text>()->text; };
    EXPECT_EQ(shown(*panel.entries[0]), "Hold the ford");
    EXPECT_EQ(shown(*panel.entries[1]), "Keep the truck");
    EXPECT_TRUE(Find("Hold").IsListed());
    EXPECT_FALSE(hidden->IsListed());

    std::string clicked;
    panel.entries[1]->onClicked.AddListener([&clicked](std::string name) { clicked = name; });
    panel.entries[1]->OnClick();
    // A click reports the name of the objective's object, not the text shown in the entry.
    EXPECT_EQ(clicked, "Keep");

    int removed = 0;
    panel.entries[1]->onRemoved.AddListener([&removed] { ++removed; });
    // Firing directly needs neither arming nor a check. It leaves the objective inactive, and its
    // entry goes when the panel is next enabled.
    keep->Fire();
    panelObject.SetActive(false);
    panelObject.SetActive(true);
    ASSERT_EQ(panel.entries.size(), 1u) << "no second entry for an objective already listed";
    // Reads the message itself, since no frame has run since the list was rebuilt and the typed
    // text may be incomplete. The cast to a reference throws if the entry uses another kind of
    // text.
    EXPECT_EQ(dynamic_cast<TypedMessage&>(*panel.entries[0]->typedText).message->GetText(), "Hold the ford");
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(keep->IsListed());
}

// The marking refresh of the list: "Pinged" asks to be marked while listed, "Quiet" does not.
struct MarkingList {
    // Spawned tokens become children of this object, so its child count is the number of marks
    // made so far.
    GameObject* tokens = nullptr;
    ObjectivesListPanel* panel = nullptr;
};

// Expects a running mission and both prefabs on the data path. The interval may be null, which is
// how the fallback is tested. The ping setting starts off, so a test has to switch it on before
// any marks appear.
MarkingList OpenMarkingList(std::shared_ptr<ConfigEntity> interval) {
    MarkingList list;
    list.tokens = &GameObject::Create("Tokens");
    list.tokens->AddComponent<MapTokenSpawner>().tokenPrefab = "token";
    GameObject& panelObject = GameObject::Create("Panel");
    panelObject.SetActive(false);
    list.panel = &panelObject.AddComponent<ObjectivesListPanel>();
    list.panel->container = &GameObject::Create("Container", &panelObject).transform();
    list.panel->entryPrefab = "entry";
    list.panel->intervalEntry = std::move(interval);
    list.panel->pingEntry = std::make_shared<ConfigEntity>();
    list.panel->pingEntry->persistOnChange = false;
    panelObject.SetActive(true);
    return list;
}

class ObjectiveMarkingTest : public ObjectiveTrackerTest {
protected:
    // Types and prefab files are prepared first and the mission is started last, so a test body
    // has only the panel left to open.
    ObjectiveMarkingTest() {
        RegisterGameTypes();
        data.Write("prefabs/entry.json", R"({"objects": [{"name": "Entry", "components": [{"type": "ObjectiveMarker"}]}]})");
        data.Write("prefabs/token.json", R"({"objects": [{"name": "Token"}]})");
        engine.SetDataPath(data.str());
        Begin(1.0f, [](ObjectiveTracker& t) {
            auto& pinged = Objective(t, "Pinged", kAnyOther, 0.0f);
            // Both objectives can be pinged, so the request to be marked while listed is the one
            // difference between them. Neither is armed, so they stay active and listed
            // throughout.
            pinged.pingSelf = pinged.pingWhileListed = true;
            Objective(t, "Quiet", kAnyOther, 0.0f).pingSelf = true;
        });
    }
    testing_support::TempDir data;
};

TEST_F(ObjectiveMarkingTest, TheListMarksObjectivesThatAskForItAtItsIntervalWhileTheSettingIsOn) {
    const MarkingList list = OpenMarkingList(FloatEntry(1.0f));
    engine.StepSeconds(2.0f);
    EXPECT_EQ(list.tokens->transform().childCount(), 0) << "the setting is off";
    list.panel->pingEntry->SetBool(true);
    // Half a second beyond the third mark gives frame rounding some room without reaching a
    // fourth.
    engine.StepSeconds(3.5f);
    EXPECT_EQ(list.tokens->transform().childCount(), 3) << "once a second, only for the objective that asks";
}

TEST_F(ObjectiveMarkingTest, WithoutAnIntervalTheListMarksAtTheFallbackIntervalAndSaysSoOnce) {
    // Opened before the panel exists, so an error raised as early as its enabling is counted too.
    engine::LogCapture log;
    const MarkingList list = OpenMarkingList(nullptr);
    list.panel->pingEntry->SetBool(true);
    engine.StepSeconds(3.5f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"no interval entry"}), 1);
    EXPECT_EQ(list.tokens->transform().childCount(), 3) << "once a second, not every frame";
}

}  // namespace
}  // namespace game
