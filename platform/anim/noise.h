// Noise: the Perlin noise effects read (flickering lamps and fires), with a seam for tests: a
// Noise::Override in scope answers every call instead of the engine's PerlinNoise.
//
//     engine::Noise::Override fixed([](float, float) { return 0.5f; });
//     float n = engine::Noise::Perlin(x, y);   // 0.5 while `fixed` lives
#pragma once

#include <functional>

namespace engine {

class Noise {
public:
    using Source = std::function<float(float, float)>;
    // Mathf::PerlinNoise, or the innermost override's answer.
    static float Perlin(float x, float y);

    class Override {
    public:
        explicit Override(Source source);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        Source previous_;
    };
};

}  // namespace engine
