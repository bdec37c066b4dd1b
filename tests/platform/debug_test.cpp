/*
 * Checks that a LogCapture records Debug output by level and that captures nest, the innermost
 * taking the lines.
 */
#include "platform/core/debug.h"

#include <gtest/gtest.h>

namespace engine {

TEST(Debug, CaptureSeesLevelsAndRestoresSink) {
    {
        LogCapture capture;
        Debug::Log("hello world");
        Debug::LogWarning("careful now");
        Debug::LogError("broken file x.json");
        EXPECT_EQ(capture.Count(LogLevel::Info), 1);
        EXPECT_TRUE(capture.Has(LogLevel::Error, {"x.json", "broken"}));
        EXPECT_FALSE(capture.Has(LogLevel::Warning, {"broken"}));
        {
            LogCapture inner;
            Debug::Log("inner");
            EXPECT_EQ(inner.entries().size(), 1u);
        }
        Debug::Log("outer again");
        // Three lines came before the inner capture and one after it; the line logged inside never
        // reached this one.
        EXPECT_EQ(capture.entries().size(), 4u);
    }
}

}  // namespace engine
