// Time as game code reads it: scaled and unscaled frame time, the time scale, and counters.
// The frame driver (Engine) advances it; the pause is the only writer of the time scale.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double timeSinceLevelLoad = 0.0;
    double realtimeSinceStartup = 0.0;
    std::int64_t frameCount = 0;
    float fixedFrameTime = 1.0f / 60.0f;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // A negative scale counts as 0; a NaN or infinite one is refused with an error.
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static std::int64_t frameCount();
    // Double precision forms, for timers that must not drift over long runs.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};

}  // namespace engine
