#include "app/boot.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "foundation/register_types.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/io/application.h"
#include "platform/register_types.h"

namespace app {
namespace {

void RegisterGameTypes() {
    engine::RegisterPlatformTypes();
    game::RegisterFoundationTypes();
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
    return 0;
}

int Play(const Options& options) {
    Options boot = options;
    return RunScene(boot, "boot");
}

}  // namespace app
