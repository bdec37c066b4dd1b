// OverlapSphere among 500 colliders scattered over a 20 x 20 square map (4 x 4 world units), a
// query of 1000 map units (0.1 world units), as contact checks make them; with the world synced
// once, and with the sync that a query outside a frame makes first.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace {

void Scatter(int count) {
    engine::Random::InitState(5);
    for (int i = 0; i < count; ++i) {
        engine::GameObject& go = engine::GameObject::Create("Unit");
        go.transform().SetPosition({engine::Random::Range(0.0f, 4.0f), 0, engine::Random::Range(0.0f, 4.0f)});
        go.AddComponent<engine::SphereCollider>().radius = 0.01f;
    }
}

void BM_OverlapSphere(benchmark::State& state) {
    engine::Engine engine;
    Scatter(static_cast<int>(state.range(0)));
    engine::Physics::syncOutsideFrames = false;
    engine::Physics::SyncTransforms();
    std::size_t hits = 0;
    int i = 0;
    for (auto _ : state) {
        const float x = static_cast<float>(i % 37) * 0.1f + 0.1f;
        const float z = static_cast<float>(i % 29) * 0.13f + 0.1f;
        ++i;
        auto found = engine::Physics::OverlapSphere({x, 0, z}, 0.1f);
        hits += found.size();
        benchmark::DoNotOptimize(found);
    }
    engine::Physics::syncOutsideFrames = true;
    state.counters["hits/query"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphere)->Arg(500);

void BM_OverlapSphereWithSync(benchmark::State& state) {
    engine::Engine engine;
    Scatter(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto found = engine::Physics::OverlapSphere({2, 0, 2}, 0.1f);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_OverlapSphereWithSync)->Arg(500);

}  // namespace
