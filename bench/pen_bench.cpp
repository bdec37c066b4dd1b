// One pen stroke step on the map's pen layer: the full read of the layer, a line of brush stamps
// from the last point and the full write the drawing step makes, on the demo's layer (640 x 640)
// and on a 2048 x 2048 one.
#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/map_overlay_panel.h"
#include "mission/map_pen_drawing.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace {

void PenStrokeStep(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::GameObject& overlay = engine::GameObject::Create("Overlay");
    overlay.AddComponent<game::MapOverlayPanel>().SetOpen(true);
    engine::GameObject& layer = engine::GameObject::Create("Pen");
    layer.transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    // The layer covers 4 x 4 world units, as the demo's does.
    const float ppu = static_cast<float>(size) / 4.0f;
    layer.AddComponent<engine::SpriteRenderer>().sprite =
        engine::Sprite::Create(std::make_shared<engine::Texture2D>(size, size),
                               {0, 0, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f}, ppu);
    game::MapPenDrawing& pen = layer.AddComponent<game::MapPenDrawing>();
    pen.Setup();
    game::PenToolState::Reset();
    // A finger moving about 12 px of the demo's layer per frame, back and forth.
    float x = -1.0f;
    float step = 0.075f;
    pen.DrawAt({x, 0, 0.5f});
    for (auto _ : state) {
        x += step;
        if (x > 1.0f || x < -1.0f) step = -step;
        pen.DrawAt({x, 0, 0.5f});
        benchmark::DoNotOptimize(pen.pixels.data());
    }
    state.SetLabel(std::to_string(size) + " x " + std::to_string(size));
}
BENCHMARK(PenStrokeStep)->Arg(640)->Arg(2048)->Unit(benchmark::kMicrosecond);

}  // namespace
