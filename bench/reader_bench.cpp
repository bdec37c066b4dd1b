// Readers of outside input on hostile sizes: a JSON file whose arrays hold hundreds of thousands
// of objects, and path requests on a map whose ground is blocked almost everywhere.
// Goals: a 200,000-element array parses in well under a second (time linear in its length);
// a request from blocked ground costs what a normal search costs, and a map with nothing to
// walk on answers at once.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/io/json_util.h"
#include "platform/nav/path_search.h"

namespace {

std::string LongArray(int n) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < n; ++i) text += (i ? ",{\"name\":\"u" : "{\"name\":\"u") + std::to_string(i) + "\",\"active\":true}";
    return text + "]}";
}

void BM_ParseLongArray(benchmark::State& state) {
    const std::string text = LongArray(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto parsed = engine::JsonUtil::ParseUnordered(text, "long.json");
        benchmark::DoNotOptimize(parsed);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseLongArray)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

// A 1024 x 1024 map blocked but for one corner node (or none).
engine::nav::GridGraph BlockedMap(bool oneOpen) {
    engine::nav::GridGraph grid(1024, 1024, 1.0f);
    for (int z = 0; z < 1024; ++z)
        for (int x = 0; x < 1024; ++x) grid.SetWalkable({x, z}, false);
    if (oneOpen) grid.SetWalkable({1023, 1023}, true);
    return grid;
}

void BM_RequestFromBlockedGround(benchmark::State& state) {
    const engine::nav::GridGraph grid = BlockedMap(state.range(0) != 0);
    engine::nav::PathSearch search;
    engine::nav::Path path;
    for (auto _ : state) {
        search.Find(grid, {{10.5f, 0, 10.5f}, {500.5f, 0, 500.5f}}, path);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_RequestFromBlockedGround)->ArgName("oneOpen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
