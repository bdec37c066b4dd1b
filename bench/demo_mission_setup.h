// Shared set-up of the benchmarks that run the demo mission: a quiet log, every type registered,
// a fixed seed, the scene loaded and the mission running at normal speed.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "app/register_game_types.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/io/application.h"

#ifndef CALLSIGN_SOURCE_DIR
#define CALLSIGN_SOURCE_DIR "."
#endif

namespace bench_support {

// Returns false (and marks the benchmark skipped) when the demo mission does not load.
inline bool StartDemoMission(engine::Engine& engine, benchmark::State& state, int seed) {
    engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    engine.SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    // The mission reads its radio tables from the streaming-assets folder of the same data.
    engine::Application::SetDataPath(std::string(CALLSIGN_SOURCE_DIR) + "/data");
    game::RegisterGameTypes();
    engine::Random::InitState(seed);
    if (!engine::SceneManager::LoadScene("demo_mission")) {
        state.SkipWithError("the demo mission does not load");
        return false;
    }
    game::GameStateFlags::SetFlag0(true);
    game::MissionClock::UnlockAndSetNormalSpeed();
    return true;
}

}  // namespace bench_support
