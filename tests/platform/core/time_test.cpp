// The time scale: what it accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace engine {
namespace {

TEST(TimeScale, NegativeCountsAsZeroAndNotFiniteIsRefused) {
    Engine engine;
    LogCapture log;
    // A scale other than 1 shows that a refused value leaves the old scale alone rather than
    // resetting it.
    Time::SetTimeScale(2.0f);
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Time::SetTimeScale(bad);
        EXPECT_EQ(Time::timeScale(), 2.0f);
    }
    // One error for each of the two refused values; the negative one below is taken as zero
    // instead.
    EXPECT_EQ(log.Count(LogLevel::Error, {"SetTimeScale"}), 2);
    engine.Step(2);
    EXPECT_TRUE(std::isfinite(Time::time()));
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace engine
