#include "app/boot.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "campaign/register_types.h"
#include "comms/register_types.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "foundation/register_types.h"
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

void RegisterGameTypes() {
    engine::RegisterPlatformTypes();
    engine::RegisterPhysicsTypes();
    game::RegisterFoundationTypes();
    game::RegisterMissionTypes();
    game::RegisterUnitsTypes();
    game::RegisterCampaignTypes();
    game::RegisterCommsTypes();
}

void Configure(engine::Engine& engine, const Options& options) {
    engine.SetDataPath(options.dataPath);
    engine::Application::SetDataPath(options.dataPath);
    if (!options.homePath.empty()) engine::Application::SetPersistentDataPath(options.homePath);
    // A run is repeatable with --seed; otherwise each start draws differently, as the engine does.
    engine::Random::InitState(options.seed ? *options.seed
                                           : static_cast<int>(std::chrono::steady_clock::now().time_since_epoch().count()));
    RegisterGameTypes();
}

}  // namespace

int RunScene(const Options& options, const std::string& scene) {
    engine::Engine engine;
    Configure(engine, options);
    std::string error;
    if (!engine::SceneManager::TryLoadScene(scene, engine::LoadSceneMode::Single, error)) {
        std::fprintf(stderr, "callsign: %s\n", error.c_str());
        return 2;
    }
    const std::int64_t first = engine.time().frameCount;
    engine.StepSeconds(options.seconds);
    engine.SendApplicationQuit();
    std::printf("%s\n", fmt::format("ran scene '{}' for {:.2f} s ({} frames)", engine::SceneManager::GetActiveScene().name(),
                                    engine.time().unscaledTime, engine.time().frameCount - first)
                            .c_str());
    if (game::MissionClock::instance) {
        std::printf("%s\n", fmt::format("mission clock: {} (run state {}, speed {})",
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
        std::printf("%s\n", fmt::format("result: {} score: {} stars: {}", won ? "won" : "lost", score, stars).c_str());
    }
    return 0;
}

int Play(const Options& options) {
    Options boot = options;
    return RunScene(boot, "boot");
}

}  // namespace app
