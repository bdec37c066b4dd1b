/*
 * Checks which analytics hits reach a tracker that keeps them in memory. A hit starts either at
 * the static LogEvent or at a sender method, passes the facade's on/off entry and ends in the
 * tracker's recent events, which the tests compare. The sender fills in its own category, action
 * and label wherever a call gives none. Combined texts are split at the bar first, and one that
 * lacks a valid second part produces no hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/analytics_event_sender.h"
#include "foundation/analytics_events.h"
#include "foundation/config_entity.h"
#include "platform/analytics/analytics_tracker.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {
namespace {

using Hit = engine::analytics::EventHit;

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        tracker.fileName.clear();  // memory only
        // The facade needs both the tracker and the switch entry before a hit can get through.
        facade.tracker = &tracker;
        facade.enabledEntry = std::make_shared<ConfigEntity>();
        facade.enabledEntry->currentBool = true;
        sender.category = "cat";
        sender.action = "act";
        sender.label = "lab";
    }

    // Copies the hits into a vector so that a whole list can be compared at once, including its
    // order and length.
    std::vector<Hit> Hits() const { return {tracker.recentEvents().begin(), tracker.recentEvents().end()}; }

    // Members are built in the order of declaration, so the engine has to stay first: the objects
    // below are created on it.
    engine::Engine engine;
    engine::GameObject& go = engine::GameObject::Create("Analytics");
    engine::analytics::Tracker& tracker = go.AddComponent<engine::analytics::Tracker>();
    AnalyticsEvents& facade = go.AddComponent<AnalyticsEvents>();
    AnalyticsEventSender& sender = go.AddComponent<AnalyticsEventSender>();
};

TEST_F(AnalyticsTest, TheSwitchDecidesWhetherAnythingReachesTheKit) {
    AnalyticsEvents::LogEvent("menu", "open", "", 7);
    EXPECT_EQ(Hits(), (std::vector<Hit>{{"menu", "open", std::nullopt, 7}})) << "an empty text counts as missing";
    facade.enabledEntry->currentBool = false;
    facade.enabledEntry->defaultBool = true;  // the current value decides
    engine::LogCapture log;
    AnalyticsEvents::LogEvent("menu", "open", "x", 1);
    // The sender obeys the same switch as the static call, so the count stays at the one hit from
    // before.
    sender.Send();
    EXPECT_EQ(Hits().size(), 1u);
    EXPECT_TRUE(log.entries().empty()) << "switched off silently";
}

// A missing facade is reported with a warning, unlike a facade that is switched off, which stays
// silent.
TEST(AnalyticsWithoutInstance, WarnsAndSendsNothing) {
    engine::Engine engine;
    engine::LogCapture log;
    AnalyticsEvents::LogEvent("menu", "open", "x", 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"AnalyticsEvents"}));
}

TEST_F(AnalyticsTest, SenderOperationsFillTheirParts) {
    sender.Send();
    sender.SendValue(-3);
    sender.SendLabel("L");
    sender.SendAction("A");
    // Only the first two parts count; the text after the second bar is dropped.
    sender.SendActionLabel("a1|l1|ignored");
    sender.SendLabelValue("l2|12");
    EXPECT_EQ(Hits(), (std::vector<Hit>{{"cat", "act", "lab", 0},
                                        {"cat", "act", "lab", -3},
                                        {"cat", "act", "L", 0},
                                        {"cat", "A", "lab", 0},
                                        {"cat", "a1", "l1", 0},
                                        {"cat", "act", "l2", 12}}));
}

// The number must fill the whole second part and fit an int. A sign is accepted, but a leading
// space is not; 2147483647 passes, while 2147483648 is refused instead of wrapping round. In
// "x|2147483647|9" the third part is ignored.
TEST_F(AnalyticsTest, CombinedTextsNeedTwoPartsAndAWholeNumber) {
    const struct {
        const char* text;
        bool sent;
        int value;
    } cases[] = {
        {"x|12", true, 12},           {"x|+7", true, 7},         {"x|-2147483648", true, -2147483648},
        {"x|2147483647|9", true, 2147483647},
        {"x|2147483648", false, 0},   {"x|12a", false, 0},       {"x|1 2", false, 0},
        {"x| 12", false, 0},          {"x|", false, 0},          {"x|-", false, 0},
        {"x|1.5", false, 0},          {"x", false, 0},           {"", false, 0},
        {"x|99999999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        // The tracker keeps the hits of earlier cases, so each case is judged by growth: one more
        // hit if sent, none if refused.
        const std::size_t before = tracker.recentEvents().size();
        sender.SendLabelValue(c.text);
        ASSERT_EQ(tracker.recentEvents().size(), before + (c.sent ? 1 : 0)) << c.text;
        if (c.sent) {
            EXPECT_EQ(tracker.recentEvents().back().value, c.value) << c.text;
        }
    }
    sender.SendActionLabel("only one part");
    sender.SendActionLabel("|");  // two empty parts: sent, with both texts missing
    EXPECT_EQ(tracker.recentEvents().back(), (Hit{"cat", std::nullopt, std::nullopt, 0}));
}

}  // namespace
}  // namespace game
