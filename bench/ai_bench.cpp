// Computer-controlled units in contact on the demo map: 100 a side in two blocks within weapon
// range of each other, every unit with the AI module (six modes switching by the contact balance,
// each following its target, keeping its distance and opening fire). After a warm-up every
// decision is made due at once.
//   BM_AiDecisions: the 200 decisions alone, per iteration; counters decisions/iter and
//     allocs/decision. Goal: 200 decisions under 100 us, no heap allocation per decision.
//   BM_AiDecisionFrame: the whole frame in which all 200 decisions fall, with the path searches
//     the moves they order cause (frame statistics as in frame_stats.h).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/demo_mission_setup.h"
#include "bench/frame_stats.h"
#include "mission/scene_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "tests/support/allocation_counter.h"
#include "units/ai_unit.h"
#include "units/unit_controller.h"

namespace {

std::shared_ptr<game::AIUnitStats> Settings() {
    auto s = std::make_shared<game::AIUnitStats>();
    for (int k = 0; k < 6; ++k) {
        auto m = std::make_shared<game::AIBehaviorStats>();
        m->kind = k;
        m->moveToTarget = k == 1;
        m->keepDistance = k != 1;
        m->openFire = true;
        m->moveSpeedMode = 1;
        (k == 0 ? s->mode0 : k == 1 ? s->mode1 : k == 2 ? s->mode2 : k == 3 ? s->mode3 : k == 4 ? s->mode4 : s->mode5) = m;
    }
    s->modeByBalance = true;
    s->modeWhenStronger = 1;
    s->modeWhenWeaker = 2;
    s->knowTargetPosition = true;
    return s;
}

// The demo mission with 100 computer-controlled units a side in contact; the AI modules in
// spawn order. False (with the benchmark's error) when the scene does not load.
bool Battle(engine::Engine& engine, benchmark::State& state, std::vector<game::AiUnit*>& ais) {
    if (!bench_support::StartDemoMission(engine, state, 11)) return false;
    engine.Step();
    const auto player = engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/rifle_platoon");
    const auto enemy = engine::Assets().Load<game::QX_UniversalStatsSO>("units/views/enemy_infantry");
    const auto settings = Settings();
    engine::GameObject* root = engine::GameObject::Find("Mission");
    constexpr int kPerSide = 100;
    std::vector<game::UnitController*> units;
    for (int i = 0; i < 2 * kPerSide; ++i) {
        engine::GameObject* go = engine::InstantiatePrefab("units/unit", root ? &root->transform() : nullptr);
        if (!go) {
            state.SkipWithError("the unit prefab does not load");
            return false;
        }
        auto* unit = go->GetComponent<game::UnitController>();
        auto& ai = go->AddComponent<game::AiUnit>();
        ai.stats = settings;
        const bool mine = i < kPerSide;
        const int k = mine ? i : i - kPerSide;
        unit->stats = mine ? player : enemy;
        unit->SetId(i + 1);
        const float x = mine ? 1.60f - 0.01f * static_cast<float>(k / 10) : 1.615f + 0.01f * static_cast<float>(k / 10);
        unit->SetPosition(x, 0.0f, 1.67f + 0.01f * static_cast<float>(k % 10));
        game::SceneRegistry::RegisterSpawnedUnit(*unit);
        units.push_back(unit);
        ais.push_back(&ai);
    }
    // Each unit's target: its opposite number.
    for (int k = 0; k < kPerSide; ++k) {
        ais[static_cast<size_t>(k)]->SetTarget(units[static_cast<size_t>(kPerSide + k)]);
        ais[static_cast<size_t>(kPerSide + k)]->SetTarget(units[static_cast<size_t>(k)]);
    }
    engine.Step(bench_support::kWarmupFrames);
    return true;
}

void BM_AiDecisions(benchmark::State& state) {
    engine::Engine engine;
    std::vector<game::AiUnit*> ais;
    if (!Battle(engine, state, ais)) return;
    for (auto* ai : ais) ai->Decide();  // warm-up
    const std::uint64_t before = testing_support::AllocationCount();
    std::int64_t decisions = 0;
    for (auto _ : state) {
        for (auto* ai : ais) ai->Decide();
        decisions += static_cast<std::int64_t>(ais.size());
    }
    const std::uint64_t allocations = testing_support::AllocationCount() - before;
    state.counters["decisions/iter"] = static_cast<double>(ais.size());
    state.counters["allocs/decision"] = decisions > 0 ? static_cast<double>(allocations) / static_cast<double>(decisions) : 0.0;
    engine::Debug::SetSink({});
}
BENCHMARK(BM_AiDecisions)->Unit(benchmark::kMicrosecond);

void BM_AiDecisionFrame(benchmark::State& state) {
    engine::Engine engine;
    std::vector<game::AiUnit*> ais;
    if (!Battle(engine, state, ais)) return;
    bench_support::MeasureFrames(state, static_cast<int>(ais.size()), [&] {
        for (auto* ai : ais) ai->decisionCountdown = 0.0f;
        engine.Step();
    });
    engine::Debug::SetSink({});
}
BENCHMARK(BM_AiDecisionFrame)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
