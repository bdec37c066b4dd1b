#include "app/boot.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "campaign/register_types.h"
#include "comms/register_types.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/register_types.h"
#include "frontend/register_types.h"
#include "mission/mission_manager.h"
#include "mission/register_types.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/io/application.h"
#include "platform/physics/collider.h"
#include "platform/register_types.h"
#include "units/register_types.h"

namespace app {
namespace {

// A scene without a mission runs this long unless told otherwise.
constexpr float kDefaultSceneSeconds = 1.0f;
// A mission that never ends stops after this much game time (six hours: far beyond any mission's
// own time limit).
constexpr float kMissionSafetySeconds = 6.0f * 3600.0f;
constexpr const char* kDemoMission = "demo_mission";

void RegisterGameTypes() {
    engine::RegisterPlatformTypes();
    engine::RegisterPhysicsTypes();
    game::RegisterFoundationTypes();
    game::RegisterMissionTypes();
    game::RegisterUnitsTypes();
    game::RegisterCampaignTypes();
    game::RegisterCommsTypes();
    game::RegisterFrontendTypes();
}

void Configure(engine::Engine& engine, const Options& options) {
    engine.SetDataPath(options.dataPath);
    engine::Application::SetDataPath(options.dataPath);
    if (!options.homePath.empty()) engine::Application::SetPersistentDataPath(options.homePath);
    // A run is repeatable with --seed; otherwise each start draws differently, as the engine does.
    engine::Random::InitState(
        options.seed
            ? *options.seed
            : static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count()));
    RegisterGameTypes();
}

// Steps the loaded scene. A mission scene runs until its mission is over or the limit passes;
// any other scene runs for the limit. The summary lines follow, the outcome last.
int StepAndReport(engine::Engine& engine, std::optional<float> seconds) {
    const std::int64_t first = engine.time().frameCount;
    const float start = engine.time().unscaledTime;
    // The mission manager takes its place during the first frame, at the registry's start-up.
    engine.Step();
    if (game::MissionManager::instance) {
        const float limit = seconds ? *seconds : kMissionSafetySeconds;
        while (!game::MissionManager::IsMissionOver() && engine.time().unscaledTime - start < limit)
            engine.Step();
        if (!seconds && !game::MissionManager::IsMissionOver())
            engine::Debug::LogWarning(
                fmt::format("callsign: the mission had not ended after {:.0f} s", limit));
    } else {
        engine.StepSeconds(seconds.value_or(kDefaultSceneSeconds) -
                           (engine.time().unscaledTime - start));
    }
    // A failed write at quit (the settings on a read-only or full disk) is logged and makes the
    // exit status 1; the old file stays.
    engine.SendApplicationQuit();
    std::printf("%s\n",
                fmt::format("ran scene '{}' for {:.2f} s ({} frames)",
                            engine::SceneManager::GetActiveScene().name(),
                            engine.time().unscaledTime - start, engine.time().frameCount - first)
                    .c_str());
    if (game::MissionClock::instance) {
        std::printf(
            "%s\n",
            fmt::format("mission clock: {} (run state {}, speed {})",
                        game::MissionClock::GetCurrentTime().ToString("yyyy-MM-dd HH:mm:ss"),
                        game::MissionClock::GetRunState(), game::MissionClock::GetSpeed())
                .c_str());
    }
    // The outcome, last: the result of a mission that ended, with its stars (a loss shows stars
    // only when the mission keeps its score on a loss).
    if (game::MissionManager::instance && game::MissionManager::IsMissionOver()) {
        const auto stats = game::MissionManager::GetMissionAsset();
        const bool won = game::MissionManager::IsMissionWon();
        const int score = game::MissionManager::GetScore();
        const int stars = stats && (won || stats->keepScoreOnLoss) ? stats->CountStars(score) : 0;
        std::printf("%s\n", fmt::format("result: {} score: {} stars: {}", won ? "won" : "lost",
                                        score, stars)
                                .c_str());
    }
    return engine::Application::exitCode() != 0 ? 1 : 0;
}

bool Load(const std::string& scene) {
    std::string error;
    if (engine::SceneManager::TryLoadScene(scene, engine::LoadSceneMode::Single, error))
        return true;
    std::fprintf(stderr, "callsign: %s\n", error.c_str());
    return false;
}

}  // namespace

int RunScene(const Options& options, const std::string& scene) {
    engine::Engine engine;
    Configure(engine, options);
    if (!Load(scene)) return 2;
    return StepAndReport(engine, options.seconds);
}

int Play(const Options& options) {
    engine::Engine engine;
    Configure(engine, options);
    // The boot scene's frame reads the settings and the language; then the demo mission plays
    // in the same engine, as the front end will start it.
    if (!Load("boot")) return 2;
    engine.Step();
    if (!Load(kDemoMission)) return 2;
    return StepAndReport(engine, options.seconds);
}

}  // namespace app
