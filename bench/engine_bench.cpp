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

}  // namespace
