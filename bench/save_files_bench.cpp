// A player profile of ten progress entries, each with a 200-unit world (the record a finished or
// saved mission leaves), written and read through the save files as the game does: the profile is
// rewritten after every key rebind and every save, and read at every start. The file's size is
// the "bytes" counter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/register_game_types.h"
#include "foundation/config_manager.h"
#include "foundation/game_flow.h"
#include "foundation/saved_world_of.h"
#include "foundation/save_files.h"
#include "foundation/text_object.h"
#include "mission/unit_status.h"
#include "mission/world_snapshot.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"

namespace {

namespace fs = std::filesystem;

// One mission's world: 200 units spread over the map, each with a short route.
game::WorldSnapshot World(int mission) {
    game::WorldSnapshot world;
    for (int i = 0; i < 200; ++i) {
        game::UnitStatus s;
        s.unitId = 1000 + i;
        s.active = true;
        s.positionX = 0.5f + 0.013f * static_cast<float>(i);
        s.positionZ = 3.5f - 0.011f * static_cast<float>(i + mission);
        s.markerX = s.positionX + 0.1f;
        s.markerZ = s.positionZ;
        s.members = 3 + i % 4;
        s.firepower = 1.5f + 0.01f * static_cast<float>(i);
        s.morale = 0.8f;
        s.ammunition = 0.6f;
        s.effectiveness = 0.9f;
        s.sightRange = 0.4f;
        s.weaponRange = 0.3f;
        s.routePoints = std::vector<game::SerializableVector3>{};
        for (int p = 0; p < 6; ++p) s.routePoints->emplace_back(s.positionX + 0.05f * p, 0.0f, s.positionZ);
        world.unitStatuses.push_back(s);
    }
    return world;
}

// A fresh home folder with the profile's configuration manager; the profile is the current one.
struct ProfileHome {
    ProfileHome() : home(fs::temp_directory_path() / ("callsign-bench-" + std::to_string(::getpid()))) {
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Application::SetPersistentDataPath(home.string());
        game::RegisterGameTypes();
        auto version = std::make_shared<game::TextObject>();
        version->texts = {"0.1.0"};
        auto& go = engine::GameObject::Create("Config");
        go.AddComponent<game::ConfigManager>().versionText = version;
        game::GameFlow::currentProfile = game::SaveFiles::NewProfile("Ann", false);
        game::ProfileData& profile = *game::GameFlow::currentProfile.value();
        for (int m = 1; m <= 10; ++m) {
            game::MissionSaveRecord r;
            r.missionId = m;
            r.score = 100 * m;
            r.runningScore = 90 * m;
            r.won = m % 2 == 0;
            r.world = game::SavedWorld::Of(World(m));
            profile.progress.push_back(r);
        }
    }
    ~ProfileHome() {
        engine::Debug::SetSink({});
        std::error_code ignored;
        fs::remove_all(home, ignored);
        engine::Application::ResetToDefaults();
    }
    engine::Engine engine;
    fs::path home;
};

void BM_WriteProfile(benchmark::State& state) {
    ProfileHome h;
    for (auto _ : state) {
        if (!game::SaveFiles::SaveProfile(false)) return state.SkipWithError("the profile was not written");
    }
    state.counters["bytes"] =
        static_cast<double>(fs::file_size(game::ConfigManager::GetProfilePath()));
}
BENCHMARK(BM_WriteProfile)->Unit(benchmark::kMillisecond);

void BM_ReadProfile(benchmark::State& state) {
    ProfileHome h;
    if (!game::SaveFiles::SaveProfile(false)) return state.SkipWithError("the profile was not written");
    for (auto _ : state) {
        const game::ProfileData p = game::SaveFiles::LoadProfile();
        if (p.progress.size() != 10) return state.SkipWithError("the profile did not read back");
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_ReadProfile)->Unit(benchmark::kMillisecond);

}  // namespace
