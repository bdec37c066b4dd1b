// The loading scene's director: its clips in order, skipping, the held activation of the next
// scene until the last clip has ended, and the loading screen's full bar at the end.
#include "frontend/scene_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/game_flow.h"
#include "foundation/game_state_flags.h"
#include "foundation/loading_screen.h"
#include "mission/mission_stats.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/slider.h"
#include "platform/video/video_player.h"

namespace game {
namespace {

using engine::GameObject;

// 2 s at 30 frames a second: 120 headless frames.
const std::string kClip = std::string(CALLSIGN_SOURCE_DIR) + "/tests/data/video/silent.webm";

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() { RegisterGameTypes(); }

    // The loading scene with clipCount clips on the list, the player starting with none of its
    // own; the frame after it starts.
    void Load(int clipCount, int skipAtFrame = -1, int skipCount = 1) {
        for (int i = 0; i < clipCount; ++i) clips.push_back(engine::VideoClip::FromFile(kClip));
        engine::Engine& current = engine::Engine::Current();
        RegisterGameTypes();
        current.RegisterSceneBuilder("next", [](engine::Scene&) { GameObject::Create("Arrived"); });
        current.RegisterSceneBuilder("loading", [this](engine::Scene&) {
            GameObject& screenObject = GameObject::Create("Screen");
            screen = &screenObject.AddComponent<LoadingScreen>();
            screen->progressBar = &GameObject::Create("Bar", &screenObject).AddComponent<engine::ui::Slider>();
            GameObject& video = GameObject::Create("Video");
            auto& l = GameObject::Create("Loader").AddComponent<SceneLoader>();
            l.player = &video.AddComponent<engine::VideoPlayer>();
            l.clips = clips;
            l.sceneName = "next";
            l.videoObject = &video;
            l.loadingScreen = screen;
            loader = &l;
        });
        engine::SceneManager::LoadScene("loading");
        for (int frame = 0; frame < 5000 && !Arrived(); ++frame) {
            current.Step();
            if (Arrived()) break;
            if (frame == skipAtFrame)
                for (int k = 0; k < skipCount; ++k) loader->RequestSkip();
            const engine::VideoPlayer& p = *loader->player;
            if (p.isPlaying() && (played.empty() || played.back().clip != p.clip.get() || p.time() < last)) {
                int index = -1;
                for (std::size_t i = 0; i < clips.size(); ++i)
                    if (clips[i] == p.clip) index = static_cast<int>(i);
                played.push_back({p.clip.get(), index, frame});
            }
            last = p.isPlaying() ? p.time() : 0.0;
            if (!p.isPlaying() && loader->nextClip > static_cast<int>(clips.size()) && finishedAt < 0) finishedAt = frame;
            arrivedAt = frame + 1;
        }
    }

    bool Arrived() const { return engine::SceneManager::GetActiveScene().name() == "next"; }
    std::vector<int> Order() const {
        std::vector<int> order;
        for (const auto& p : played) order.push_back(p.index);
        return order;
    }

    struct Played {
        const engine::VideoClip* clip;
        int index;
        int frame;
    };
    engine::Engine engine;
    std::vector<std::shared_ptr<engine::VideoClip>> clips;
    SceneLoader* loader = nullptr;
    LoadingScreen* screen = nullptr;
    std::vector<Played> played;
    double last = 0.0;
    int finishedAt = -1;
    int arrivedAt = -1;
};

TEST_F(SceneLoaderTest, PlaysTheClipsInOrderAndActivatesOnlyAfterTheLast) {
    Load(3);
    ASSERT_TRUE(Arrived());
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
    // Each clip runs its 2 s (120 frames); the scene comes in after the third has ended.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_NEAR(played[1].frame - played[0].frame, 120, 2);
    EXPECT_NEAR(played[2].frame - played[1].frame, 120, 2);
    EXPECT_GE(arrivedAt, played[2].frame + 119);
    EXPECT_LE(arrivedAt, played[2].frame + 125);
}

TEST_F(SceneLoaderTest, ASkipEndsTheClipOnShowAndTwoInOneFrameActAsOne) {
    for (const int skips : {1, 2}) {
        SCOPED_TRACE(skips);
        engine::Engine fresh;
        clips.clear();
        played.clear();
        // Frame 150: the second clip has played for about 30 frames.
        Load(3, 150, skips);
        ASSERT_TRUE(Arrived());
        EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
        ASSERT_EQ(played.size(), 3u);
        EXPECT_EQ(played[2].frame, 151);
        EXPECT_GE(arrivedAt, 151 + 119);
    }
}

TEST_F(SceneLoaderTest, WithoutClipsTheSceneActivatesAtOnceWithAFullBar) {
    Load(0);
    ASSERT_TRUE(Arrived());
    EXPECT_TRUE(played.empty());
    EXPECT_LE(arrivedAt, 3);
}

TEST_F(SceneLoaderTest, FinishAllowsTheActivationHidesTheVideoAndFillsTheBar) {
    GameObject& screenObject = GameObject::Create("Screen");
    auto& loadingScreen = screenObject.AddComponent<LoadingScreen>();
    loadingScreen.progressBar = &GameObject::Create("Bar", &screenObject).AddComponent<engine::ui::Slider>();
    GameObject& video = GameObject::Create("Video");
    auto& l = GameObject::Create("Loader").AddComponent<SceneLoader>();
    l.videoObject = &video;
    l.loadingScreen = &loadingScreen;
    l.loadOperation = std::make_shared<engine::AsyncOperation>();
    l.loadOperation->allowSceneActivation = false;
    l.PlayNext();  // no clips left
    EXPECT_TRUE(l.loadOperation->allowSceneActivation);
    EXPECT_FALSE(video.activeSelf());
    EXPECT_EQ(loadingScreen.progressBar->value(), 1.0f);
    EXPECT_EQ(l.nextClip, 1);
}

TEST(LoadingScene, PlaysItsTwoClipsThenLetsTheMissionIn) {
    engine::Engine engine;
    engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    RegisterGameTypes();
    engine.RegisterSceneBuilder("demo_mission", [](engine::Scene&) { GameObject::Create("Mission"); });
    ASSERT_TRUE(engine::SceneManager::LoadScene("loading"));
    std::vector<std::string> clips;
    int frames = 0;
    for (; frames < 2000 && engine::SceneManager::GetActiveScene().name() != "demo_mission"; ++frames) {
        engine.Step();
        for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            const auto* loader = root->GetComponent<SceneLoader>();
            const engine::VideoPlayer* p = loader ? loader->player.get() : nullptr;
            if (p && p->isPlaying() && p->clip && (clips.empty() || clips.back() != p->clip->assetPath))
                clips.push_back(p->clip->assetPath);
        }
    }
    EXPECT_EQ(clips, (std::vector<std::string>{"video/loading_1.webm", "video/loading_2.webm"}));
    // Two clips of 4 s at 60 frames a second.
    EXPECT_NEAR(frames, 480, 5);
}

// The way into a mission from the menu: the loading scene replaces the menu and plays its two
// clips while the mission's first scene loads; that scene comes in only after them, then the
// second is added and the scene change ends. Without videos shown (headless) the mission's scenes
// load straight away; a loading scene without a loader is said once and they load as without it.
TEST(LoadingScene, AMissionStartedThroughTheGameFlowComesInBehindIt) {
    struct Case {
        const char* loadingScene;
        bool videos;
        bool clips;
    };
    for (const Case c : {Case{"loading", true, true}, Case{"loading", false, false}, Case{"bare", true, false}}) {
        SCOPED_TRACE(c.loadingScene);
        engine::Engine engine;
        engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
        RegisterGameTypes();
        engine.RegisterSceneBuilder("first", [](engine::Scene&) { GameObject::Create("First"); });
        engine.RegisterSceneBuilder("second", [](engine::Scene&) { GameObject::Create("Second"); });
        engine.RegisterSceneBuilder("bare", [](engine::Scene&) { GameObject::Create("Nothing to play"); });
        GameFlow::videosShown = c.videos;
        auto& flow = GameObject::Create("Flow").AddComponent<GameFlow>();
        flow.loadingSceneName = c.loadingScene;
        int loaded = 0;
        flow.onSceneLoaded.AddListener([&] { ++loaded; });
        auto mission = std::make_shared<MissionStats>();
        mission->sceneEntries = {{"first", 0.5f}, {"second", 0.5f}};
        engine::LogCapture log;
        GameFlow::StartMission(mission, std::nullopt);
        int firstAt = -1;
        bool loadingShown = false;
        int frame = 0;
        for (; frame < 2000 && loaded == 0; ++frame) {
            engine.Step();
            loadingShown = loadingShown || engine::SceneManager::GetActiveScene().name() == "loading";
            if (firstAt < 0 && GameObject::Find("First")) firstAt = frame;
        }
        EXPECT_EQ(loadingShown, c.clips);
        // Two clips of 4 s at 60 frames a second before the mission's first scene.
        if (c.clips) {
            EXPECT_NEAR(firstAt, 480, 10);
        } else {
            EXPECT_LE(firstAt, 5);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error, {"loading scene"}), c.videos && !c.clips ? 1 : 0);
        engine.Step(5);
        EXPECT_EQ(loaded, 1);
        EXPECT_NE(GameObject::Find("First"), nullptr);
        EXPECT_NE(GameObject::Find("Second"), nullptr);
        EXPECT_FALSE(GameStateFlags::GetFlag9()) << "the scene change is over";
        EXPECT_FALSE(GameFlow::TakeSceneBehindLoading()) << "the name was handed out once";
    }
}

// A mission scene that cannot be loaded behind the loading scene is said once, and the player is
// back on the menu instead of watching the loading scene for ever.
TEST(LoadingScene, AMissionSceneThatCannotBeLoadedReturnsToTheMenu) {
    engine::Engine engine;
    engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    RegisterGameTypes();
    engine.RegisterSceneBuilder("menu", [](engine::Scene&) { GameObject::Create("Menu"); });
    GameFlow::videosShown = true;
    GameObject::Create("Flow").AddComponent<GameFlow>().loadingSceneName = "loading";
    auto mission = std::make_shared<MissionStats>();
    mission->sceneEntries = {{"no_such_scene", 1.0f}};
    engine::LogCapture log;
    GameFlow::StartMission(mission, std::nullopt);
    for (int frame = 0; frame < 1500 && engine::SceneManager::GetActiveScene().name() != "menu"; ++frame) engine.Step();
    engine.Step(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "menu");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"SceneLoader", "no_such_scene"}), 1);
    EXPECT_FALSE(GameStateFlags::GetFlag9());
}

}  // namespace
}  // namespace game
