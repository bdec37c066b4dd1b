/*
 * Puts mission results into static state, shows the summary panel and reads back what it displays,
 * plays and records. The fixture builds a mission, a campaign, an audio manager and a preset list
 * as components, points the managers' static instances at its own and runs one frame. A test then
 * sets the outcome, score or clock before it calls Show, because the panel takes its values at
 * that moment. Lit stars and the journal record outlast a single Show, so the order of steps
 * within a test matters.
 */
#include "app/register_game_types.h"
#include "frontend/mission_summary_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/campaign_manager.h"
#include "foundation/audio_manager.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "frontend/preset_selector.h"
#include "mission/mission_end_trigger.h"
#include "mission/mission_manager.h"
#include "mission/objective_tracker.h"
#include "mission/mission_stats.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

using engine::GameObject;

std::shared_ptr<TextObject> Words(const char* text) {
    auto t = std::make_shared<TextObject>();
    t->texts = {text};
    return t;
}

// A mission manager that holds the settings only: play never begins.
struct SettingsOnlyMission : MissionManager {
    void Start() override {}
};

// An active campaign that keeps the journal records it is handed.
struct JournalCampaign : CampaignManager {
    std::vector<CampaignCall> calls;
    // Does not pass the call on to the base class, so the size of the list is the number of
    // records the panel sent.
    void ApplyCampaignCall(const CampaignCall& call) override { calls.push_back(call); }
};

class SummaryTest : public ::testing::Test {
protected:
    // The member initialisers have already created the components when this body runs; it only
    // fills them in and links them.
    SummaryTest() {
        RegisterGameTypes();
        mission.missionStats = std::make_shared<MissionStats>();
        MissionStats& s = *mission.missionStats;
        s.name = Words("Bridge at dawn");
        s.summaryTitle = Words("Victory");
        s.summarySubtitle = Words("Defeat");
        s.starThreshold1 = 10;
        s.starThreshold2 = 20;
        s.starThreshold3 = 15;  // not rising: star 3 can show without star 2
        s.starThreshold4 = 40;
        s.starThreshold5 = 50;
        mission.savedProfileName = "Sergeant";
        // The instance pointers are static, so each new fixture must aim them at its own
        // components rather than leave those of an earlier test.
        MissionManager::instance = &mission;
        campaign.isActive = true;
        CampaignManager::instance = &campaign;
        audio.musicSource = &GameObject::Create("Music").AddComponent<engine::audio::AudioSource>();
        AudioManager::instance = &audio;
        // The list holds the addresses of the panel's fields so that each can be assigned in the
        // loop. The score, time and objectives texts are not among them, so most tests run Show
        // with those three unset.
        for (auto* text : {&summary.missionNameText, &summary.resultText, &summary.playerNameText,
                           &summary.counterA1Text, &summary.counterA2Text, &summary.counterB1Text,
                           &summary.counterB2Text, &summary.presetNameText, &summary.phraseText,
                           &summary.continueText})
            *text = &GameObject::Create("Text").AddComponent<engine::ui::Text>();
        for (int k = 0; k < 5; ++k) {
            summary.stars.push_back(&GameObject::Create("Star"));
            summary.stars.back()->SetActive(false);
        }
        summary.panel = &panelRoot;
        panelRoot.SetActive(false);
        summary.continueLabel = Words("Continue");
        summary.campaignContinueLabel = Words("To the campaign");
        presets.presets = {{Words("Recruit"), {}, false}, {Words("Veteran"), {}, false}, {Words("Own"), {}, true}};
        // The frame runs last, so whatever the components do in their first frame finds the fields
        // above already set.
        engine.Step();
    }
    // One character for each star in list order: "10100" means that the first and third are lit.
    std::string Stars() const {
        std::string s;
        for (const auto& star : summary.stars) s += star->activeSelf() ? '1' : '0';
        return s;
    }
    // Sets both flags together, since a win or loss counts only once the mission is over. The
    // music test sets them itself because one of its cases needs a mission still running.
    void Finish(bool won) {
        MissionManager::missionOver = true;
        MissionManager::missionWon = won;
    }

    // Members are built in the order they are declared and destroyed in reverse, so the engine
    // must stay above the objects created below it.
    engine::Engine engine;
    SettingsOnlyMission& mission = GameObject::Create("Mission").AddComponent<SettingsOnlyMission>();
    JournalCampaign& campaign = GameObject::Create("Campaign").AddComponent<JournalCampaign>();
    AudioManager& audio = GameObject::Create("Audio").AddComponent<AudioManager>();
    PresetSelector& presets = GameObject::Create("Presets").AddComponent<PresetSelector>();
    GameObject& panelRoot = GameObject::Create("Summary panel");
    MissionSummaryPanel& summary = GameObject::Create("Summary").AddComponent<MissionSummaryPanel>();
};

TEST_F(SummaryTest, StarsComeFromTheScoreForAWinOrALossThatKeepsTheScore) {
    struct Case {
        const char* name;
        bool won;
        bool keepScoreOnLoss;
        int score;
        const char* stars;
    };
    // A score equal to a threshold is enough. With 10, 20, 15, 40 and 50, a score of 20 lights
    // stars 1, 2 and 3, while 15 reaches the first and third but not the second, giving "10100". A
    // loss lights none, even at 50, unless the stats keep the score.
    const Case cases[] = {
        {"won at threshold 2: each star tested on its own", true, false, 20, "11100"},
        {"won just below the first", true, false, 9, "00000"},
        {"won with all", true, false, 50, "11111"},
        {"lost", false, false, 50, "00000"},
        {"lost, stars kept", false, true, 15, "10100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Show only lights stars, so those of the previous case must be put out by hand.
        for (auto& star : summary.stars) star->SetActive(false);
        Finish(c.won);
        mission.missionStats->keepScoreOnLoss = c.keepScoreOnLoss;
        MissionManager::SetScore(c.score);
        summary.Show();
        EXPECT_EQ(Stars(), c.stars);
    }
    // The last case left stars 1 and 3 lit. A score of 0 reaches no threshold, yet the pattern
    // stays.
    MissionManager::SetScore(0);
    summary.Show();
    EXPECT_EQ(Stars(), "10100") << "stars are never switched off";
}

// The summary says what the stars stand for: the score the log gave, the mission time taken and
// what became of each objective.
TEST_F(SummaryTest, ItShowsTheScoreTheTimeTakenAndEachObjectivesOutcome) {
    for (auto* text : {&summary.scoreText, &summary.timeText, &summary.objectivesText})
        *text = &GameObject::Create("Text").AddComponent<engine::ui::Text>();
    auto& tracker = GameObject::Create("Objectives").AddComponent<ObjectiveTracker>();
    // The objectives are created after this call, so a list taken here could not hold them; the
    // summary has to find them later.
    tracker.Init();
    // An objective that has fired is represented by an inactive object. Its meaning depends on the
    // mode: a fired Win is achieved, a fired Loss has failed, and a Loss that has not fired is
    // held.
    const auto objective = [&](const char* text, ObjectiveMode mode, bool fired) {
        auto& o = GameObject::Create(text, &tracker.gameObject()).AddComponent<MissionEndTrigger>();
        o.text = Words(text);
        o.mode = mode;
        o.gameObject().SetActive(!fired);
    };
    objective("Take the bridge", ObjectiveMode::Win, true);
    objective("Keep your units", ObjectiveMode::Loss, false);
    objective("Before dawn", ObjectiveMode::Loss, true);
    // A mode given by number that is neither Win nor Loss reads as open while it has not fired,
    // not as held.
    objective("Engineers called", ObjectiveMode{3}, false);
    Finish(true);
    MissionManager::SetScore(715);
    // 1197.4 seconds are 19 minutes (1140 seconds) and 57.4 seconds; the fraction is not shown.
    mission.gameSeconds = 1197.4f;
    summary.Show();
    EXPECT_EQ(summary.scoreText->text, "Score: 715");
    EXPECT_EQ(summary.timeText->text, "Time taken: 00:19:57");
    EXPECT_EQ(summary.objectivesText->text,
              "Take the bridge: achieved\nKeep your units: held\nBefore dawn: failed\nEngineers called: open");
}

TEST_F(SummaryTest, TheResultTextColourAndMusicFollowTheOutcome) {
    const auto won = engine::audio::AudioClip::Create("won", 2.0f);
    const auto lost = engine::audio::AudioClip::Create("lost", 2.0f);
    struct Case {
        const char* name;
        bool over, won;
        bool withWonMusic, withLostMusic;
        const char* text;
        bool red;
        const char* music;  // the clip that plays, "" for none
    };
    // Missing lost music is not replaced by the won clip: silence is expected. A mission that is
    // not over shows dots, but otherwise takes the colour and music of a win.
    const Case cases[] = {
        {"won", true, true, true, true, "Victory", false, "won"},
        {"lost", true, false, true, true, "Defeat", true, "lost"},
        {"lost with only the won music", true, false, true, false, "Defeat", true, ""},
        {"lost with only the lost music", true, false, false, true, "Defeat", true, "lost"},
        {"not over", false, false, true, true, "...", false, "won"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stopping the source and clearing its clip makes sure that a sound found afterwards was
        // started by this case's Show.
        audio.musicSource->Stop();
        audio.musicSource->clip = nullptr;
        MissionManager::missionOver = c.over;
        MissionManager::missionWon = c.won;
        summary.wonMusic = c.withWonMusic ? won : nullptr;
        summary.lostMusic = c.withLostMusic ? lost : nullptr;
        summary.Show();
        EXPECT_EQ(summary.resultText->text, c.text);
        EXPECT_EQ(summary.resultText->color, c.red ? summary.lostColour : summary.wonColour);
        const bool playing = audio.musicSource->isPlaying();
        // The clip's name is read only while something plays, because the clip may be null in the
        // silent case.
        EXPECT_EQ(playing ? audio.musicSource->clip->name : std::string(), c.music);
        EXPECT_FALSE(audio.musicSource->loop) << "played once";
    }
    EXPECT_EQ(summary.missionNameText->text, "Bridge at dawn");
    EXPECT_EQ(summary.playerNameText->text, "Sergeant");
    EXPECT_TRUE(panelRoot.activeSelf());
}

TEST_F(SummaryTest, TheJournalGetsThePhraseOnceAndThePresetLineNamesOneOrMixedPresets) {
    Finish(true);
    // The journal takes its time from the mission clock, with each part padded to two digits: 8, 5
    // and 7 become "08:05:07".
    MissionClock::SetCurrentTime(*engine::DateTime::Create(2026, 3, 9, 8, 5, 7));
    MissionManager::AddCounterA2(3);
    summary.Show();
    // The panel is already showing, so this fills it a second time, and the record must not be
    // sent again.
    summary.RefreshIfShown();
    ASSERT_EQ(campaign.calls.size(), 1u) << "two Shows, one record";
    EXPECT_EQ(campaign.calls[0].kind, MissionSummaryPanel::kPhraseRecordKind);
    EXPECT_EQ(campaign.calls[0].secondText, "08:05:07");
    EXPECT_EQ(summary.counterA2Text->text, "3");
    EXPECT_EQ(summary.continueText->text, "Continue") << "no campaign mission after this one";

    struct Case {
        std::vector<int> levels;
        const char* shown;
    };
    // A single level is an index into the three presets: 1 gives the second. Level 7 is past the
    // end and gives "Own", the entry whose flag is set. Two different levels, or none, have no
    // single name and read as mixed.
    for (const Case& c : {Case{{1}, "Veteran"}, Case{{7}, "Own"}, Case{{0, 1}, "mixed"}, Case{{}, "mixed"}}) {
        *MissionManager::difficultyLevels = c.levels;
        summary.Show();
        EXPECT_EQ(summary.presetNameText->text, c.shown);
    }
    // The levels are still empty from the last case, so the line again needs the mixed label, now
    // taken from this text instead of the built-in word.
    summary.mixedPresetsLabel = Words("several");
    summary.Show();
    EXPECT_EQ(summary.presetNameText->text, "several");
}

TEST_F(SummaryTest, ContinueReturnsFromAReplayAndOtherwiseEndsTheMission) {
    engine::LogCapture log;
    Finish(true);
    // The flag marks a replay. Continue clears it on the way back, so the second call below takes
    // the ordinary path.
    GameStateFlags::SetFlag11(true);
    summary.Continue();
    // This must be checked before the second Continue, as the capture spans both calls and the
    // later line contains the same words.
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, {"closing video"})) << "a replay goes back at once";
    EXPECT_FALSE(GameStateFlags::GetFlag11());

    summary.Continue();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"no closing video"}));

    // Without a panel root, Show must give up before it reaches the journal, which is why no
    // record is expected.
    summary.panel = nullptr;
    summary.Show();  // no panel root: nothing, no crash
    EXPECT_TRUE(campaign.calls.empty());
}

}  // namespace
}  // namespace game
