/*
 * Static access to the TimeState that the current Engine holds; nothing is stored or advanced
 * here. Each call looks the state up afresh, and the time scale is the only value written, after a
 * check for finite input.
 */
#include "platform/core/time.h"

#include <cmath>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/engine.h"

namespace engine {
namespace {
TimeState& T() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) {
    // A NaN or infinite scale would make every later time NaN and stall every wait.
    if (!std::isfinite(scale)) {
        Debug::LogError("Time.SetTimeScale: " + std::to_string(scale) + " is not a time scale; the scale stays " +
                        std::to_string(T().timeScale));
        return;
    }
    T().timeScale = scale < 0.0f ? 0.0f : scale;
}
// The float forms narrow a double and grow coarse: past 131072 seconds (about 36 hours)
// neighbouring floats are 1/64 second apart, about one frame at 60 Hz.
float Time::time() { return static_cast<float>(T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(T().timeSinceLevelLoad); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
std::int64_t Time::frameCount() { return T().frameCount; }
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }

}  // namespace engine
