// The campaign's notification queue: consecutive point awards of one unit merge into the last
// queued line, everything else queues in order, and the next line follows the end of display
// whatever the display's other end-of-display listeners do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/campaign_notification.h"
#include "frontend/typed_message.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using N = CampaignNotification;

class NotificationQueueTest : public ::testing::Test {
protected:
    NotificationQueueTest() {
        auto& go = engine::GameObject::Create("Message");
        label = &go.AddComponent<engine::ui::Text>();
        display = &go.AddComponent<TypedMessage>();
        display->textElement = label;
        display->autoPlay = false;
        display->hideAfter = 1.0f;
        queue = &engine::GameObject::Create("Notifications").AddComponent<CampaignNotificationQueue>();
        queue->messageDisplay = display;
        engine.Step();
    }

    std::vector<std::string> Queued() const {
        std::vector<std::string> texts;
        for (const N& n : *CampaignNotificationQueue::queue) texts.push_back(n.ToString());
        return texts;
    }

    engine::Engine engine;
    engine::ui::Text* label = nullptr;
    TypedMessage* display = nullptr;
    CampaignNotificationQueue* queue = nullptr;
};

TEST_F(NotificationQueueTest, PointAwardsMergeOnlyIntoTheLastQueuedLineOfTheSameUnit) {
    struct Case {
        const char* name;
        std::vector<N> pushed;  // after a first plain line that stays on display
        std::vector<std::string> queued;
    } cases[] = {
        {"one unit twice", {N("Points", true, 5, 30), N("Points", true, 5, 20)}, {"Points (+50)"}},
        {"another unit between",
         {N("Points", true, 5, 30), N("Points", true, 7, 10), N("Points", true, 5, 20)},
         {"Points (+30)", "Points (+10)", "Points (+20)"}},
        {"a plain line of the same unit", {N("Points", true, 5, 30), N("Deployed", false, 5, 0)},
         {"Points (+30)", "Deployed"}},
    };
    for (const Case& c : cases) {
        CampaignNotificationQueue::queue->clear();
        CampaignNotificationQueue::showing = false;
        CampaignNotificationQueue::Push(N("On display", false, N::kNoUnit, 0));
        for (const N& n : c.pushed) CampaignNotificationQueue::Push(n);
        EXPECT_EQ(Queued(), c.queued) << c.name;
    }
}

TEST_F(NotificationQueueTest, AnAwardOnDisplayIsNeverMergedInto) {
    CampaignNotificationQueue::Push(N("Points", true, 5, 30));
    EXPECT_EQ(label->text, "Points (+30)");
    CampaignNotificationQueue::Push(N("Points", true, 5, 20));
    EXPECT_EQ(Queued(), std::vector<std::string>{"Points (+20)"});
}

TEST_F(NotificationQueueTest, TheNextLineFollowsTheEndOfDisplayAndIsNotClearedByIt) {
    // A scene listener that switches the message off at its end of display, added before the
    // queue's own: the queue must still show the next line, and keep it shown.
    display->onHidden.AddListener([this] { display->gameObject().SetActive(false); });
    CampaignNotificationQueue::Push(N("First", false, N::kNoUnit, 0));
    CampaignNotificationQueue::Push(N("Second", false, N::kNoUnit, 0));
    EXPECT_EQ(label->text, "First");
    engine.StepSeconds(1.2f);
    EXPECT_EQ(label->text, "Second");
    EXPECT_TRUE(display->gameObject().activeSelf());
    EXPECT_TRUE(*CampaignNotificationQueue::showing);
    EXPECT_TRUE(CampaignNotificationQueue::queue->empty());

    // With nothing left, the end of display leaves the queue idle: the next push shows at once.
    engine.StepSeconds(1.2f);
    EXPECT_FALSE(*CampaignNotificationQueue::showing);
    CampaignNotificationQueue::Push(N("Third", false, N::kNoUnit, 0));
    EXPECT_EQ(label->text, "Third");
}

TEST_F(NotificationQueueTest, WithoutAQueueAPushIsAnErrorAndTheLineIsLost) {
    engine::DestroyImmediate(queue->gameObject());
    LogCapture log;
    CampaignNotificationQueue::Push(N("Lost", false, N::kNoUnit, 0));
    EXPECT_EQ(log.Count(LogLevel::Error, {"notification queue"}), 1);
    EXPECT_TRUE(Queued().empty());
}

}  // namespace
}  // namespace game
