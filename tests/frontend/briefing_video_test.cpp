// The briefing video panel between the mission manager and the video player: the opening video
// before the mission begins, its captions at their times, skipping, the cases that never play
// it, the closing video before the leave, and clips that cannot be played.
#include "frontend/briefing_video_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/register_game_types.h"
#include "foundation/config_entity.h"
#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/mission_start_hold.h"
#include "frontend/timed_captions.h"
#include "mission/mission_manager.h"
#include "mission/scene_registry.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/servers/input_server.h"
#include "platform/servers/servers.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// 4 s at 25 frames a second.
const std::string kClip = std::string(CALLSIGN_SOURCE_DIR) + "/tests/data/video/pattern.webm";

std::shared_ptr<TextObject> Text(const std::string& s) {
    auto t = std::make_shared<TextObject>();
    t->AddText(s);
    return t;
}

// The counters live in the fixture and so outlast the engines that some tests make inside a loop;
// those tests set begun back to 0 in each round where they count it.
class BriefingVideoTest : public ::testing::Test {
protected:
    BriefingVideoTest() { RegisterGameTypes(); }

    // A mission scene with the video panel (its player and captions) beside the manager; one
    // frame runs the registry's start-up and the manager's Start.
    MissionManager& Begin(std::function<void(MissionManager&)> configure = {}) {
        // One clip has a real file behind it, the other a path where no file exists, so a test
        // picks the good or the failing case by asset name alone.
        engine::Assets().Add("video/briefing.webm", engine::VideoClip::FromFile(kClip));
        engine::Assets().Add("video/broken.webm", engine::VideoClip::FromFile(kClip + ".missing"));
        // The current engine is used instead of the member, because tests that loop make a fresh
        // Engine after the fixture's, and the scene has to go into that one.
        engine::Engine& current = engine::Engine::Current();
        RegisterGameTypes();
        // As the game played in a window does.
        GameFlow::videosShown = true;
        // The builder runs only when the scene is loaded, so it holds its own copy of configure.
        // The captured this is needed for the two counters.
        current.RegisterSceneBuilder("mission", [this, configure](engine::Scene&) {
            GameObject::Create("Clock").AddComponent<MissionClock>();
            GameObject& panelObject = GameObject::Create("Video");
            auto& panel = panelObject.AddComponent<BriefingVideoPanel>();
            panel.videoPlayer = &panelObject.AddComponent<engine::VideoPlayer>();
            GameObject& rows = GameObject::Create("Rows", &panelObject);
            // The template row is made outside the container, so that the container holds nothing
            // but rows made for captions.
            GameObject& row = GameObject::Create("Row");
            row.AddComponent<CaptionRow>().textElement = &row.AddComponent<engine::ui::Text>();
            auto& captions = panelObject.AddComponent<TimedCaptions>();
            captions.rowTemplate = &row;
            captions.rowContainer = &rows.transform();
            captions.captionsSetting = std::make_shared<ConfigEntity>();
            captions.captionsSetting->currentBool = true;
            panel.captions = &captions;
            panel.onFinishedWithoutCaller.AddListener([this] { ++finishedWithoutCaller; });

            GameObject& root = GameObject::Create("Registry");
            root.AddComponent<SceneRegistry>();
            auto& m = GameObject::Create("Mission", &root).AddComponent<MissionManager>();
            m.missionStats = std::make_shared<MissionStats>();
            m.missionStats->briefingVideo.clip = "video/briefing.webm";
            // Captions are written as start|text|end in seconds and separated by %. The first line
            // shows from 0 to 1.5 s and the second from 2 to 3.5 s, which leaves a gap of half a
            // second with nothing on show.
            m.missionStats->briefingVideo.captions = Text("0|Bridge at dawn.|1.5%2|Take it.|3.5");
            auto difficulty = std::make_shared<ConfigEntity>();
            difficulty->valueType = ConfigValueType::Int;
            difficulty->persistOnChange = false;
            m.difficultyEntry = difficulty;
            m.onBegun.AddListener([this] { ++begun; });
            // Runs last, so a test can replace the defaults above, and still before the first
            // frame, in which the manager decides whether to play the video.
            if (configure) configure(m);
        });
        engine::SceneManager::LoadScene("mission");
        current.Step();
        return *MissionManager::instance;
    }

    // The captions on show, in row order.
    std::string Shown() const {
        // Texts are joined without a separator, so two rows shown at once would fail a comparison
        // with a single line. An empty string means that no active row has text.
        std::string out;
        for (const auto& row : BriefingVideoPanel::instance->captions->rows) {
            if (row && row->gameObject().activeSelf()) out += row->textElement->text;
        }
        return out;
    }

    // Looked up through the panel's instance on every call, so it gives the player of the scene
    // loaded last, also after a change of engine.
    engine::VideoPlayer& Player() const { return *BriefingVideoPanel::instance->videoPlayer; }

    engine::Engine engine;
    int begun = 0;
    int finishedWithoutCaller = 0;
};

// The clip of 4 s lasts 240 frames at 60 a second. The checks follow that clock: inside the first
// caption, in the gap, inside the second caption, just before the end and just after it.
TEST_F(BriefingVideoTest, TheOpeningVideoPlaysWithItsCaptionsThenTheMissionBegins) {
    Begin();
    EXPECT_TRUE(BriefingVideoPanel::IsPlaying());
    EXPECT_TRUE(BriefingVideoPanel::instance->gameObject().activeSelf());
    EXPECT_TRUE(GameStateFlags::GetFlag1()) << "the game is held while the video plays";
    EXPECT_TRUE(MissionStartHold::IsHeld()) << "the world stands behind the briefing";
    EXPECT_EQ(begun, 0);
    engine.Step(60);  // 1 s
    EXPECT_EQ(Shown(), "Bridge at dawn.");
    engine.Step(36);  // 1.6 s: between the lines
    EXPECT_EQ(Shown(), "");
    engine.Step(30);  // 2.1 s
    EXPECT_EQ(Shown(), "Take it.");
    engine.Step(110);  // 3.93 s
    EXPECT_EQ(begun, 0);
    // The steps after Begin now add up to 60 + 36 + 30 + 110 + 8 = 244 frames, past the clip's
    // 240.
    engine.Step(8);
    EXPECT_EQ(begun, 1);
    EXPECT_FALSE(BriefingVideoPanel::IsPlaying());
    EXPECT_FALSE(BriefingVideoPanel::instance->gameObject().activeSelf());
    EXPECT_FALSE(GameStateFlags::GetFlag1());
    EXPECT_FALSE(MissionStartHold::IsHeld());
    EXPECT_TRUE(GameStateFlags::GetFlag0());
    // Further frames must not raise onBegun a second time.
    engine.Step(10);
    EXPECT_EQ(begun, 1);
}

// Headless runs and scenes loaded on their own: the mission begins in its first frame, with
// neither the opening nor the closing video, and without a line about them.
TEST_F(BriefingVideoTest, WithVideosNotShownNeitherVideoPlays) {
    // Captured before Begin, so that lines logged during start-up count as well.
    LogCapture log;
    Begin([](MissionManager& m) {
        // Begin switches the videos on before it loads the scene, so they have to be switched off
        // here, inside the scene builder. Setting the flag before Begin would be overwritten.
        GameFlow::videosShown = false;
        // A clip that plays in other tests, so its staying away here can only come from the
        // switch.
        m.missionStats->outroVideo.clip = "video/briefing.webm";
    });
    EXPECT_EQ(begun, 1);
    EXPECT_FALSE(BriefingVideoPanel::IsPlaying());
    MissionManager::ContinueAfterMission();
    EXPECT_FALSE(BriefingVideoPanel::IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Info, {"video"}), 0);
}

TEST_F(BriefingVideoTest, AnyKeyOrTheSkipButtonEndsTheVideoAsIfItHadPlayed) {
    for (const bool key : {true, false}) {
        SCOPED_TRACE(key ? "a key" : "the skip button");
        engine::Engine fresh;
        begun = 0;
        Begin();
        // Half a second in, well before the clip's own end at 4 s, so what follows must be the
        // work of the skip.
        engine::Engine::Current().Step(30);
        ASSERT_TRUE(BriefingVideoPanel::IsPlaying());
        if (key) {
            engine::InputEvent e;
            e.kind = engine::InputEventKind::KeyDown;
            e.key = engine::KeyCode::Space;
            // The event is only queued here; the frames stepped below read it.
            engine::Servers::Current().input().Push(e);
        } else {
            BriefingVideoPanel::instance->Stop();
        }
        engine::Engine::Current().Step(2);
        EXPECT_EQ(begun, 1);
        EXPECT_FALSE(BriefingVideoPanel::IsPlaying());
        EXPECT_FALSE(Player().isPlaying());
    }
}

TEST_F(BriefingVideoTest, AContinuedGameOrAPendingReplayNeverPlaysIt) {
    for (const int flag : {3, 10}) {
        SCOPED_TRACE(flag);
        engine::Engine fresh;
        // Set before Begin, as the choice to play falls in the frame that Begin steps.
        if (flag == 3) GameStateFlags::SetFlag3(true);
        if (flag == 10) GameStateFlags::SetFlag10(true);
        Begin();
        EXPECT_FALSE(BriefingVideoPanel::IsPlaying());
        EXPECT_FALSE(Player().isPlaying());
        EXPECT_FALSE(BriefingVideoPanel::instance->gameObject().activeSelf());
    }
}

// The first name has an asset without a file behind it, the second has no asset at all. Both must
// let the mission begin instead of holding it for a video that never ends.
TEST_F(BriefingVideoTest, AClipThatCannotBePlayedGoesStraightOn) {
    for (const std::string clip : {"video/broken.webm", "video/unknown"}) {
        SCOPED_TRACE(clip);
        engine::Engine fresh;
        begun = 0;
        LogCapture log;
        Begin([&](MissionManager& m) { m.missionStats->briefingVideo.clip = clip; });
        engine::Engine::Current().Step(2);
        EXPECT_EQ(begun, 1);
        // Either component may report the failure, but the sum demands exactly one warning, so
        // neither silence nor a double report passes.
        EXPECT_EQ(log.Count(LogLevel::Warning, {"VideoPlayer"}) + log.Count(LogLevel::Warning, {"BriefingVideoPanel"}), 1);
        EXPECT_FALSE(BriefingVideoPanel::IsPlaying());
    }
}

TEST_F(BriefingVideoTest, TheClosingVideoPlaysBeforeTheLeaveAndWithoutACallerRaisesItsEvent) {
    Begin([](MissionManager& m) { m.missionStats->outroVideo.clip = "video/briefing.webm"; });
    // Skips the opening video first, since the mission has to have begun before it can be left.
    BriefingVideoPanel::instance->Stop();
    engine.Step(2);
    ASSERT_EQ(begun, 1);
    LogCapture log;
    MissionManager::ContinueAfterMission();
    EXPECT_TRUE(BriefingVideoPanel::IsPlaying());
    EXPECT_EQ(BriefingVideoPanel::mode.value(), VideoMode::Closing);
    // 200 frames are 3.33 s, still inside the clip of 4 s; the 50 more below make 4.17 s. The
    // leave therefore must not happen at the first check and must have happened at the second.
    engine.Step(200);
    // The game flow has no instance here: leaving ends in its missing-instance error.
    EXPECT_EQ(log.Count(LogLevel::Error, {"GameFlow"}), 0);
    engine.Step(50);
    EXPECT_EQ(log.Count(LogLevel::Error, {"GameFlow"}), 1);
    EXPECT_FALSE(BriefingVideoPanel::IsPlaying());
    // The manager started this video, so the event for videos without a caller stays silent.
    EXPECT_EQ(finishedWithoutCaller, 0);

    // The campaign list's briefing button: no caller, closing mode.
    BriefingVideo briefing;
    briefing.clip = "video/briefing.webm";
    // The null argument is the caller. In closing mode the panel then raises its own event at the
    // end, and begun stays at 1 because no mission is told to start.
    ASSERT_TRUE(BriefingVideoPanel::Play(briefing, nullptr, VideoMode::Closing));
    BriefingVideoPanel::instance->Stop();
    engine.Step(2);
    EXPECT_EQ(finishedWithoutCaller, 1);
    EXPECT_EQ(begun, 1);
    ASSERT_TRUE(BriefingVideoPanel::Play(briefing, nullptr, VideoMode::Briefing));
    BriefingVideoPanel::instance->Stop();
    engine.Step(2);
    EXPECT_EQ(finishedWithoutCaller, 1) << "an opening-mode video without caller only hides the panel";
    EXPECT_FALSE(BriefingVideoPanel::instance->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
