// The tutorial guide: opening at the stored step, moving with next and previous (and what each
// stores), completion, locked steps, the step's clip on the panel's player, closing, and the
// panel removing itself where the guide does not belong.
#include "frontend/guide_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/config_entity.h"
#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "frontend/guide_root.h"
#include "frontend/guide_step.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"

namespace game {
namespace {

using engine::GameObject;

const std::string kClip = std::string(CALLSIGN_SOURCE_DIR) + "/tests/data/video/pattern.webm";

std::shared_ptr<ConfigEntity> Entry(ConfigValueType type) {
    auto e = std::make_shared<ConfigEntity>();
    e->valueType = type;
    e->persistOnChange = false;
    return e;
}

class GuideTest : public ::testing::Test {
protected:
    GuideTest() { RegisterGameTypes(); }

    // A guide of five linked steps with ids first .. first + 4, every one with a clip but the
    // one numbered noClip; the panel with its labels, buttons and player.
    void Build(int first = 0, int noClip = -1) {
        auto& manager = GameObject::Create("Mission").AddComponent<MissionManager>();
        MissionManager::instance = &manager;
        GameObject& rootObject = GameObject::Create("Guide");
        auto& root = rootObject.AddComponent<GuideRoot>();
        root.stepSetting = Entry(ConfigValueType::Int);
        manager.childComponent = &root;
        GameObject::Create("Not a step", &rootObject);
        for (int i = 0; i < 5; ++i) {
            auto& step = GameObject::Create("Step", &rootObject).AddComponent<GuideStep>();
            step.id = first + i;
            step.title = std::make_shared<TextObject>();
            step.title->AddText("Step " + std::to_string(step.id));
            if (i != noClip) step.video = engine::VideoClip::FromFile(kClip);
            step.onCompleted.AddListener([this](std::string t) { events.push_back("completed:" + t); });
            step.onClosedPending.AddListener([this](std::string t) { events.push_back("closed:" + t); });
            step.onLeftDone.AddListener([this](std::string t) { events.push_back("done:" + t); });
            if (!steps.empty()) {
                step.previous = steps.back();
                steps.back()->next = &step;
            }
            steps.push_back(&step);
        }
        GameObject& panelObject = GameObject::Create("Panel");
        panel = &panelObject.AddComponent<GuidePanel>();
        panel->openAtStart = false;
        panel->guideSetting = Entry(ConfigValueType::Bool);
        panel->guideSetting->currentBool = true;
        panel->titleLabel = &GameObject::Create("Title", &panelObject).AddComponent<engine::ui::Text>();
        panel->nextButton = &GameObject::Create("Next", &panelObject).AddComponent<engine::ui::Button>();
        panel->previousButton = &GameObject::Create("Previous", &panelObject).AddComponent<engine::ui::Button>();
        panel->videoPlayer = &panelObject.AddComponent<engine::VideoPlayer>();
        GameStateFlags::SetFlag0(true);
    }

    int Stored() const { return GuidePanel::Root()->stepSetting->GetInt(); }
    void Store(int id) { GuidePanel::Root()->stepSetting->currentInt = id; }
    GuideStep* Current() const { return GuidePanel::currentStep.get(); }
    // The pending flags as "10011".
    std::string Pending() const {
        std::string s;
        for (const GuideStep* step : steps) s += step->pending ? '1' : '0';
        return s;
    }
    bool NextShown() const { return panel->nextButton->gameObject().activeSelf(); }

    engine::Engine engine;
    std::vector<GuideStep*> steps;
    GuidePanel* panel = nullptr;
    std::vector<std::string> events;
};

TEST_F(GuideTest, OpensAtTheStoredStepElseTheChainsFirst) {
    struct Case {
        int first;
        int stored;
        int shown;  // index in the chain
        const char* pending;
    } cases[] = {
        {0, 3, 3, "00011"},
        {1, 3, 2, "00111"},
        {1, 0, 0, "11111"},   // a new profile's 0 in a chain from 1
        {0, 42, 0, "11111"},  // a stale id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Engine fresh;
        steps.clear();
        Build(c.first);
        Store(c.stored);
        panel->Refresh();
        ASSERT_TRUE(Current());
        EXPECT_EQ(Current(), steps[static_cast<std::size_t>(c.shown)]);
        EXPECT_TRUE(Current()->shown);
        EXPECT_EQ(Stored(), Current()->id);
        EXPECT_EQ(Pending(), c.pending);
        EXPECT_EQ(panel->titleLabel->text, "Step " + std::to_string(Current()->id));
    }
}

TEST_F(GuideTest, NextStoresOnlyFromAPendingStepAndPreviousNeverStores) {
    Build();
    Store(1);
    panel->Open();
    GuidePanel::Next();  // from pending 1: stored
    EXPECT_EQ(Current(), steps[2]);
    EXPECT_EQ(Stored(), 2);
    EXPECT_FALSE(steps[1]->pending);
    EXPECT_EQ(events, (std::vector<std::string>{"done:Step 1"}));
    GuidePanel::Previous();
    GuidePanel::Previous();
    EXPECT_EQ(Current(), steps[0]);
    EXPECT_EQ(Stored(), 2) << "browsing back stores nothing";
    EXPECT_FALSE(steps[0]->pending);
    GuidePanel::Next();  // from 0, not pending: entered without storing, made pending
    EXPECT_EQ(Current(), steps[1]);
    EXPECT_EQ(Stored(), 2);
    EXPECT_TRUE(steps[1]->pending);
    EXPECT_FALSE(steps[0]->shown);
}

TEST_F(GuideTest, CompletingMovesOnFromTheShownStepOnlyAndNeedsTheGuideOn) {
    Build();
    Store(3);
    panel->Open();
    steps[3]->Complete();
    EXPECT_EQ(Current(), steps[4]);
    EXPECT_EQ(Stored(), 4);
    GuidePanel::Previous();  // 3 on the panel, 4 pending behind it
    steps[4]->Complete();
    EXPECT_FALSE(steps[4]->pending);
    EXPECT_EQ(Current(), steps[3]);
    EXPECT_EQ(events, (std::vector<std::string>{"completed:Step 3", "completed:Step 4"}));
    panel->guideSetting->currentBool = false;
    steps[2]->pending = true;
    steps[2]->Complete();
    EXPECT_TRUE(steps[2]->pending);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(GuideTest, ALockedNextStepHidesNextUntilItHasBeenShown) {
    Build();
    steps[1]->locked = true;
    panel->Open();
    EXPECT_FALSE(NextShown());
    steps[0]->Complete();  // shows step 1, which unlocks it
    EXPECT_FALSE(steps[1]->locked);
    GuidePanel::Previous();
    EXPECT_TRUE(NextShown());
    EXPECT_FALSE(panel->previousButton->gameObject().activeSelf());
}

TEST_F(GuideTest, EachStepPlaysItsClipAndAStepWithoutOneStopsThePlayer) {
    Build(0, 2);
    panel->Open();
    engine::VideoPlayer& player = *panel->videoPlayer;
    EXPECT_TRUE(player.isPlaying());
    engine.Step(30);
    GuidePanel::Next();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0) << "the next step's clip starts from its beginning";
    GuidePanel::Next();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.clip);
}

TEST_F(GuideTest, ClosingWhilePendingReportsTheStepOnceAndSwitchesTheGuideOff) {
    Build();
    panel->Open();
    panel->Close();
    EXPECT_EQ(events, (std::vector<std::string>{"closed:Step 0"}));
    EXPECT_TRUE(steps[0]->pending);
    EXPECT_FALSE(GuidePanel::IsEnabled());
    panel->Restart();
    EXPECT_TRUE(GuidePanel::IsEnabled());
    EXPECT_EQ(Current(), steps[0]);
    EXPECT_EQ(Stored(), 0);
}

TEST_F(GuideTest, ThePanelRemovesItselfInAUserMadeMission) {
    auto stats = std::make_shared<MissionStats>();
    stats->isUserMission = true;
    GameFlow::currentMission = stats;
    Build();
    engine.Step();
    EXPECT_FALSE(GuidePanel::instance);
    EXPECT_FALSE(GuidePanel::IsEnabled());
    GuidePanel::Next();  // no panel: nothing shown, nothing breaks
}

// The mission's events complete steps by id: the shown step's completion moves the panel on, an
// earlier completion of a later step is skipped over when the guide gets there, and an id that
// names no step does nothing.
TEST_F(GuideTest, StepsCompleteByTheirIdFromTheMissionsEvents) {
    Build();
    panel->Open();
    GuidePanel::CompleteStep(2);  // done ahead of its turn
    EXPECT_EQ(Current(), steps[0]);
    EXPECT_EQ(Pending(), "11011");
    GuidePanel::CompleteStep(42);
    EXPECT_EQ(Pending(), "11011");
    GuidePanel::CompleteStep(0);
    EXPECT_EQ(Current(), steps[1]);
    GuidePanel::CompleteStep(1);
    EXPECT_EQ(Current(), steps[3]) << "the step done ahead is skipped";
    EXPECT_EQ(Stored(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"completed:Step 2", "completed:Step 0", "completed:Step 1"}));
}

}  // namespace
}  // namespace game
