/*
 * Queues campaign texts and passes them one by one to a message display. Push shows an item at
 * once when the display is free; otherwise OnMessageDone marks the next one as pending and Update
 * shows it a frame step later. The queue and the showing flag are static, while the pending mark
 * belongs to the instance.
 */
#include "campaign/campaign_notification.h"

#include <fmt/format.h>

#include "platform/core/debug.h"

namespace game {

std::string CampaignNotification::ToString() const {
    if (!mergeable) return text;
    // An amount of 30 turns "Points: Rifles" into "Points: Rifles (+30)".
    return fmt::format("{}{}{}{}", text, kAmountOpening, amount, kAmountClosing);
}

void CampaignNotificationQueue::Awake() {
    instance = this;
    queue->clear();
    showing = false;
}

void CampaignNotificationQueue::Start() {
    if (TypedMessage* display = messageDisplay.get()) {
        listener_ = display->onHidden.AddListener([this] { OnMessageDone(); });
        listening_ = true;
    }
}

void CampaignNotificationQueue::OnDestroy() {
    if (listening_)
        if (TypedMessage* display = messageDisplay.get()) display->onHidden.RemoveListener(listener_);
    listening_ = false;
}

void CampaignNotificationQueue::Push(const CampaignNotification& item) {
    if (!instance) {
        engine::Debug::LogError(fmt::format("CampaignNotificationQueue.Push: no notification queue; '{}' is dropped", item.text));
        return;
    }
    std::vector<CampaignNotification>& q = *queue;
    // Only the last item is compared: 30 and then 20 for one unit become 50, but another item
    // between them keeps them apart.
    if (item.mergeable && !q.empty() && q.back().mergeable && q.back().unitId == item.unitId)
        q.back().AddAmount(item.amount);
    else
        q.push_back(item);
    if (!showing) ShowNext();
}

void CampaignNotificationQueue::ShowNext() {
    std::vector<CampaignNotification>& q = *queue;
    if (q.empty()) return;
    const std::string text = q.front().ToString();
    if (instance)
        if (TypedMessage* display = instance->messageDisplay.get()) display->ShowText(text);
    showing = true;
    q.erase(q.begin());
}

void CampaignNotificationQueue::OnMessageDone() {
    if (!showing) return;
    showing = false;
    nextPending_ = true;
}

void CampaignNotificationQueue::Update() {
    if (!nextPending_) return;
    nextPending_ = false;
    // A Push since the hide may already have shown an item; the rest then wait for that one to
    // end.
    if (!showing) ShowNext();
}

}  // namespace game
