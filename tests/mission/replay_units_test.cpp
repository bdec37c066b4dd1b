// The replay with the demo mission's units: frames recorded in one loaded scene and watched in
// a fresh one, as a replay viewing does -- the spawned unit made once, every unit at its state
// of the frame shown, a continued game's frames, and repeatable recordings.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/register_game_types.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/panel_toggle.h"
#include "mission/spawn_counter.h"
#include "mission/mission_manager.h"
#include "mission/replay_controller.h"
#include "mission/replay_settings.h"
#include "mission/scene_registry.h"
#include "mission/unit_spawner.h"
#include "mission/unit_status.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/io/application.h"
#include "platform/ui/text.h"
#include "units/stamina_unit.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"
#include "mission/unit_status.h"

namespace game {
namespace {

// One loaded demo mission, started (one frame), with its replay controller; the first frame
// records frame 1. The demo begins its mission at start; a replay viewing does not (its game
// flow takes the start over), so `viewing` stops the mission again. `atBegin` runs when the
// mission begins, where the game flow continues a saved game.
struct DemoScene {
    explicit DemoScene(bool viewing = false, int seed = 1, std::function<void()> atBegin = {}) {
        engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
        engine::Application::SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
        RegisterGameTypes();
        engine::Random::InitState(seed);
        GameStateFlags::ResetAll();
        std::string error;
        EXPECT_TRUE(engine::SceneManager::TryLoadScene("demo_mission", engine::LoadSceneMode::Single, error)) << error;
        if (atBegin) engine::GameObject::Find("Mission/MissionManager")->GetComponent<MissionManager>()->onBegun.AddListener(atBegin);
        engine.Step();
        EXPECT_TRUE(ReplayController::instance);
        if (viewing) GameStateFlags::SetFlag0(false);
    }
    ~DemoScene() { GameStateFlags::ResetAll(); }
    ReplayController& replay() const { return *ReplayController::instance; }
    UnitController& Unit(int id) const { return *UnitRegistry::FindUnitById(id); }
    int UnitsWithId(int id) const {
        int n = 0;
        for (const auto& u : SceneRegistry::Units()) n += u && u->GetId() == id;
        return n;
    }
    static engine::Vector3 Position(const UnitController& u) { return u.transform().position(); }
    static void Move(UnitController& u, float dx) {
        const engine::Vector3 p = u.transform().position();
        u.SetPosition(p.x + dx, p.y, p.z);
    }

    engine::LogCapture log;
    engine::Engine engine;
};

int Mismatches(ReplayController& replay) { return replay.CountMismatches(); }

TEST(ReplayUnits, ASpawnedUnitIsMadeOnceWhateverTheFramesAppliedAndHiddenBeforeItCame) {
    ReplayFrameList recorded;
    int spawnedId = 0;
    {
        DemoScene mission;
        ASSERT_EQ(ReplayController::FrameCount(), 1);  // frame 1: the scene's units
        SpawnCounter::Set(SpawnCounter::Get() + 5);  // ids taken meanwhile by tokens the player placed
        auto* reinforcement = dynamic_cast<UnitController*>(UnitSpawner::SpawnById(1, 0));
        ASSERT_NE(reinforcement, nullptr);
        spawnedId = reinforcement->GetId();
        mission.replay().RecordFrame();  // frame 2: its first record
        mission.replay().RecordFrame();  // frame 3: as first recorded, so left out
        DemoScene::Move(*reinforcement, 0.25f);
        mission.replay().RecordFrame();  // frame 4: moved
        recorded = *ReplayController::GetFrames();
    }
    ASSERT_EQ(recorded.frames.size(), 4u);
    const auto holds = [&](int frame) {
        for (const auto& s : *recorded.frames[frame].unitStates)
            if (s.unitId == spawnedId) return true;
        return false;
    };
    ASSERT_TRUE(holds(1) && !holds(2) && holds(3));

    DemoScene viewing(true);
    const std::size_t sceneUnits = SceneRegistry::Units().size();
    ReplayController::SetFrames(recorded);
    GameStateFlags::SetFlag6(true);
    ReplayController::StartReplay();
    for (const int frame : {2, 4, 1, 4, 2, 3, 1, 2, 4}) {
        ReplayController::Seek(frame);
        EXPECT_EQ(viewing.UnitsWithId(spawnedId), 1) << "frame " << frame;
        EXPECT_EQ(SceneRegistry::Units().size(), sceneUnits + 1) << "frame " << frame;
        EXPECT_EQ(Mismatches(viewing.replay()), 0) << "frame " << frame;
    }
    ReplayController::Seek(1);
    EXPECT_FALSE(viewing.Unit(spawnedId).visible) << "not there yet at frame 1";
    ReplayController::Seek(3);
    EXPECT_TRUE(viewing.Unit(spawnedId).visible);
}

TEST(ReplayUnits, ASeekBackShowsEveryUnitAsRecordedAtThatFrame) {
    ReplayFrameList recorded;
    engine::Vector3 firstOf1, firstOf2, movedOf2;
    {
        DemoScene mission;
        firstOf1 = DemoScene::Position(mission.Unit(1));
        firstOf2 = DemoScene::Position(mission.Unit(2));
        for (int frame = 2; frame <= 10; ++frame) {
            if (frame == 7) DemoScene::Move(mission.Unit(1), 0.5f);  // changes at 7 and stays
            if (frame == 3) DemoScene::Move(mission.Unit(2), 0.25f);  // changes at 3 ...
            if (frame == 6) DemoScene::Move(mission.Unit(2), -0.25f);  // ... and is back at 6
            if (frame == 3) movedOf2 = DemoScene::Position(mission.Unit(2));
            DemoScene::Move(mission.Unit(4), 0.01f);  // on the move all along
            mission.replay().RecordFrame();
        }
        recorded = *ReplayController::GetFrames();
    }
    DemoScene viewing(true);
    ReplayController::SetFrames(recorded);
    GameStateFlags::SetFlag6(true);
    ReplayController::StartReplay();
    ReplayController::Seek(10);
    EXPECT_NE(DemoScene::Position(viewing.Unit(1)), firstOf1);
    ReplayController::Seek(5);
    EXPECT_EQ(DemoScene::Position(viewing.Unit(1)), firstOf1) << "it changed only at frame 7";
    EXPECT_EQ(DemoScene::Position(viewing.Unit(2)), movedOf2);
    EXPECT_EQ(Mismatches(viewing.replay()), 0);
    ReplayController::Seek(10);
    ReplayController::Seek(6);
    EXPECT_EQ(DemoScene::Position(viewing.Unit(2)), firstOf2) << "back in its first state";
    // Stepping back frame by frame as well as seeking: every unit as recorded at each frame.
    ReplayController::Seek(10);
    viewing.replay().PlayFastBackward();
    for (int frame = 10; frame > 1;) {
        viewing.engine.Step();
        if (ReplayController::CurrentFrameNumber() == frame) continue;
        frame = ReplayController::CurrentFrameNumber();
        EXPECT_EQ(Mismatches(viewing.replay()), 0) << "frame " << frame;
    }
}

TEST(ReplayUnits, AContinuedGameRecordsAgainstTheFirstStatesOfItsLoadedFrames) {
    ReplayFrameList saved;
    UnitReplayState movedState;
    {
        DemoScene mission;
        DemoScene::Move(mission.Unit(1), 0.5f);
        mission.replay().RecordFrame();
        saved = *ReplayController::GetFrames();
        movedState = mission.Unit(1).CaptureReplayState();
    }
    ASSERT_EQ(saved.frames.size(), 2u);
    ASSERT_EQ(saved.frames[1].unitStates->size(), 1u);

    // The continue, when the mission begins: the registry has started (and reset the
    // recording); the slot's frames come in, then the world as saved. The first step records.
    DemoScene continued(false, 1, [&] {
        ReplayController::SetFrames(saved);
        UnitController* unit = UnitRegistry::FindUnitById(1);
        unit->ApplyStoredStatus(movedState);
        // A continued game restores the stamina module's last position with the unit's status;
        // without it the jump to the saved place would count as a march.
        if (StaminaUnit* stamina = unit->GetStaminaUnit()) stamina->SetLastPosition(unit->Position());
    });
    const auto frames = ReplayController::GetFrames();
    ASSERT_EQ(frames->frames.size(), 3u) << "the loaded frames and one recorded";
    const auto& states = *frames->frames[2].unitStates;
    ASSERT_EQ(states.size(), 1u) << "only the unit that is not in its first state";
    EXPECT_EQ(states[0].unitId, 1);
    EXPECT_FALSE(states[0].DiffersFrom((*saved.frames[1].unitStates)[0]));
}

TEST(ReplayUnits, RecordsWhoseUnitCanBeNeitherFoundNorMadeAreDropped) {
    ReplayFrameList frames;
    {
        DemoScene mission;
        frames = *ReplayController::GetFrames();
    }
    UnitReplayState stray = frames.frames[0].unitStates->front();
    std::vector<UnitReplayState> bad;
    for (const auto& [id, spawner, index] : {std::tuple{901, 42, 0}, std::tuple{902, 1, 99}, std::tuple{903, 1, -1}}) {
        stray.unitId = id;
        stray.spawnerId = spawner;
        stray.spawnIndex = index;
        bad.push_back(stray);
    }
    frames.frames.push_back(ReplayFrame{frames.frames[0].dateTime.AddSeconds(120), bad});
    DemoScene viewing(true);
    const std::size_t sceneUnits = SceneRegistry::Units().size();
    ReplayController::SetFrames(frames);
    GameStateFlags::SetFlag6(true);
    ReplayController::StartReplay();
    viewing.log.Clear();
    for (const int frame : {2, 1, 2}) ReplayController::Seek(frame);
    EXPECT_EQ(SceneRegistry::Units().size(), sceneUnits);
    EXPECT_EQ(viewing.log.Count(engine::LogLevel::Warning, {"dropped"}), 3 * 2);
    EXPECT_EQ(ReplayController::CurrentFrameNumber(), 2);
}

// A recording of the demo's opening minutes with the mission running.
std::string RecordOpening(int seed) {
    DemoScene mission(false, seed);
    auto settings = std::make_shared<ReplaySettings>();
    settings->recordInterval = 5.0f;
    mission.replay().settings = settings;
    mission.replay().ResetRecording();
    GameStateFlags::SetFlag0(true);
    MissionClock::UnlockAndSetNormalSpeed();
    mission.engine.Step(60 * 40);
    EXPECT_GE(ReplayController::FrameCount(), 8);
    return engine::record::Write(*ReplayController::GetFrames()).dump();
}

TEST(ReplayUnits, TwoRunsWithOneSeedRecordTheSameFrames) {
    const std::string first = RecordOpening(7);
    EXPECT_EQ(RecordOpening(7), first);
    EXPECT_NE(first.find("\"unitStates\":[{"), std::string::npos);
}

TEST(ReplayUnits, TheDemoHudShowsItsPanelsWhenTheMissionBeginsAndTheReplayPanelWhenAReplayStarts) {
    DemoScene mission;
    for (const auto& e : mission.log.entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
    // Hidden panels are switched off, so they are looked up below the HUD's root.
    const auto toggle = [](const char* path) -> PanelToggle* {
        engine::GameObject* hud = engine::GameObject::Find("Hud");
        engine::Transform* t = hud ? hud->transform().Find(path) : nullptr;
        return t ? t->gameObject().GetComponent<PanelToggle>() : nullptr;
    };
    ASSERT_TRUE(toggle("Objectives list") && toggle("Radio log") && toggle("Replay panel"));
    EXPECT_TRUE(toggle("Objectives list")->IsShown());
    EXPECT_TRUE(toggle("Radio log")->IsShown());
    EXPECT_FALSE(toggle("Replay panel")->IsShown());
    EXPECT_EQ(mission.replay().settings->recordInterval, 120.0f);

    DemoScene viewing(true);
    EXPECT_FALSE(toggle("Replay panel")->IsShown());
    ReplayFrameList frames = *ReplayController::GetFrames();
    frames.frames.push_back(frames.frames.front());
    frames.frames.back().dateTime = frames.frames.front().dateTime.AddSeconds(120);
    ReplayController::SetFrames(frames);
    ReplayController::StartReplay();
    EXPECT_TRUE(toggle("Replay panel")->IsShown());
    EXPECT_TRUE(GameStateFlags::GetFlag6());
    viewing.engine.Step(2);
    const auto* text = engine::GameObject::Find("Hud/Replay panel/Frame")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(text->text, "1 / 2");
    // The play button: forward at the normal rate, 120 mission seconds in 12 s.
    viewing.engine.StepSeconds(12.5f);
    EXPECT_EQ(text->text, "2 / 2");
}

}  // namespace
}  // namespace game
