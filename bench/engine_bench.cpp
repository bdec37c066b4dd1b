// Frame driver overhead: stepping many behaviours with a trivial Update, and object churn.
// Goal: under 50 ns of driver overhead per behaviour per frame. Beside them, the cost of reading
// and writing a static field that belongs to the engine, against a plain static.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/engine_static.h"
#include "platform/core/game_object.h"

namespace {

class Tick : public engine::Behaviour {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

void BM_FrameWithBehaviours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Engine engine;
    for (int i = 0; i < n; ++i) engine::GameObject::Create("Unit").AddComponent<Tick>();
    engine.Step();  // Start everything
    for (auto _ : state) engine.Step();
    state.counters["per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndDestroyObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Engine engine;
    std::vector<engine::GameObject*> made;
    made.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        made.clear();
        for (int i = 0; i < n; ++i) {
            engine::GameObject& go = engine::GameObject::Create("Unit");
            go.AddComponent<Tick>();
            made.push_back(&go);
        }
        engine.Step();
        for (engine::GameObject* go : made) engine::Destroy(*go);
        engine.Step();
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateAndDestroyObjects)->Arg(10000)->Unit(benchmark::kMillisecond);

struct Scores {
    static inline engine::EngineStatic<int> owned = 0;
    static inline int plain = 0;
};

// One read and one write of an engine-owned static per iteration, as a hot loop does.
void BM_EngineStaticReadWrite(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) {
        Scores::owned += 1;
        benchmark::DoNotOptimize(Scores::owned.value());
    }
}
BENCHMARK(BM_EngineStaticReadWrite);

void BM_PlainStaticReadWrite(benchmark::State& state) {
    for (auto _ : state) {
        Scores::plain += 1;
        benchmark::DoNotOptimize(Scores::plain);
    }
}
BENCHMARK(BM_PlainStaticReadWrite);

// Tearing down a scene of many root objects, by loading the next scene: the cost per root must
// stay flat from 10,000 to 80,000 roots (the complexity fit reads O(N)); a teardown that searched
// the roots for each one grew as N squared (200,000 roots took 12 to 18 s).
void BM_TearDownWideScene(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine.RegisterSceneBuilder("wide", [roots](engine::Scene&) {
        for (int i = 0; i < roots; ++i) engine::GameObject::Create("Root").AddComponent<Tick>();
    });
    engine.RegisterSceneBuilder("empty", [](engine::Scene&) {});
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadScene("wide");
        state.ResumeTiming();
        engine::SceneManager::LoadScene("empty");
    }
    state.SetComplexityN(roots);
}
BENCHMARK(BM_TearDownWideScene)->RangeMultiplier(2)->Range(10000, 80000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
