/*
 * Sends hits through the tracker and checks where they end up: as lines in a real file under a
 * temporary folder, and as a list in memory. The fixture points the persistent data path at that
 * folder, and the tests read the file back or look at the recent events. That path is static, so
 * the fixture resets it afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/analytics/analytics_tracker.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/io/application.h"
#include "tests/support/temp_dir.h"

namespace engine::analytics {
namespace {

class TrackerTest : public ::testing::Test {
protected:
    // This body runs after the tracker member exists, so the tracker has to pick up the path later
    // than its creation.
    TrackerTest() { Application::SetPersistentDataPath(dir.str()); }
    ~TrackerTest() override { Application::ResetToDefaults(); }

    std::string ReadEvents() const {
        std::ifstream in(dir.path() / "analytics" / "events.jsonl");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    testing_support::TempDir dir;
    Engine engine;
    Tracker& tracker = GameObject::Create("Analytics").AddComponent<Tracker>();
};

TEST_F(TrackerTest, AppendsOneJsonLinePerHitLeavingOutMissingTexts) {
    tracker.SendEvent({"menu", "open", "news", 5});
    // The value does not fit in 32 bits, so a narrower type anywhere on the way would change it.
    tracker.SendEvent({"menu", std::nullopt, std::nullopt, -9000000000LL});
    EXPECT_EQ(ReadEvents(),
              "{\"category\":\"menu\",\"action\":\"open\",\"label\":\"news\",\"value\":5}\n"
              "{\"category\":\"menu\",\"value\":-9000000000}\n");
    ASSERT_EQ(tracker.recentEvents().size(), 2u);
    EXPECT_EQ(tracker.recentEvents().back().value, -9000000000LL);
}

TEST_F(TrackerTest, KeepsOnlyTheLatestHitsInMemory) {
    tracker.keepLast = 2;
    // Values 0 to 4 are sent and the oldest dropped, leaving 3 and 4.
    for (int i = 0; i < 5; ++i) tracker.SendEvent({"c", "a", std::nullopt, i});
    ASSERT_EQ(tracker.recentEvents().size(), 2u);
    EXPECT_EQ(tracker.recentEvents().front().value, 3);
}

TEST_F(TrackerTest, AnUnwritableFileWarnsOnceAndKeepsTheHits) {
    // The persistent "folder" is a file: nothing can be written below it.
    const std::string blocker = dir.Write("blocker", "x");
    Application::SetPersistentDataPath(blocker);
    LogCapture log;
    tracker.SendEvent({"c", "a", "l", 1});
    tracker.SendEvent({"c", "a", "l", 2});
    EXPECT_EQ(log.Count(LogLevel::Warning, {"analytics"}), 1);
    EXPECT_EQ(tracker.recentEvents().size(), 2u);
}

}  // namespace
}  // namespace engine::analytics
