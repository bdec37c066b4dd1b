// CampaignNotification and CampaignNotificationQueue: the short texts the campaign rules produce
// (a trait gained, a unit deployed, points awarded, a glossary entry unlocked, a level reached),
// queued and shown one at a time through a TypedMessage. Point awards for one unit that follow
// each other in the queue merge into one line with the summed amount.
//
//     CampaignNotificationQueue::Push(CampaignNotification("Points: Rifles", true, 1, 30));
//
// The queue listens to its message display's end of display itself and shows the next item on
// its own next frame, after the display's hide step has finished: the order of the display's
// other end-of-display listeners (a panel switched off, the text cleared) can never leave an
// item marked as shown while its text is already hidden. The queue and its showing flag belong
// to the running engine and survive the loss of the queue's instance; the next instance's
// Awake discards what was left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/typed_message.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace game {

class CampaignNotification {
public:
    // The merge key that means no unit.
    static constexpr std::int32_t kNoUnit = 13;
    // The texts that frame the amount of a mergeable notification.
    static constexpr const char* kAmountOpening = " (+";
    static constexpr const char* kAmountClosing = ")";

    std::string text;
    bool mergeable = false;
    std::int32_t amount = 0;
    std::int32_t unitId = kNoUnit;

    CampaignNotification() = default;
    // Note the order: text, mergeable, unit id, amount.
    CampaignNotification(std::string text, bool mergeable, std::int32_t unitId, std::int32_t amount)
        : text(std::move(text)), mergeable(mergeable), amount(amount), unitId(unitId) {}

    // The text; a mergeable one followed by its amount in the fixed framing texts.
    std::string ToString() const;
    void AddAmount(std::int32_t n) { amount += n; }
};

class CampaignNotificationQueue : public engine::Behaviour {
public:
    static inline engine::EngineStatic<engine::Ref<CampaignNotificationQueue>> instance;
    // An item is on display.
    static inline engine::EngineStatic<bool> showing = false;
    // Items not yet shown, first in first out (the item on display is no longer here).
    static inline engine::EngineStatic<std::vector<CampaignNotification>> queue;

    engine::Ref<TypedMessage> messageDisplay;

    template <class V>
    void Fields(V& v) {
        v("messageDisplay", messageDisplay);
    }

    // Without a live queue instance: an error, and the item is lost. A mergeable item whose
    // unit is that of the last queued (mergeable) item adds its amount to it; any other item is
    // appended. When nothing is shown, the first item is shown at once.
    static void Push(const CampaignNotification& item);
    // Hands the first queued item to the display (nothing, and showing unchanged, when empty).
    static void ShowNext();
    // The display's end of display: the item is no longer shown; the next one follows on the
    // queue's next frame. Nothing while no item is shown (the hide step repeats every frame).
    void OnMessageDone();

protected:
    // Becomes the instance; the queue and the showing flag start empty.
    void Awake() override;
    void Start() override;
    // Shows the next item once the display has finished hiding the last one.
    void Update() override;
    void OnDestroy() override;

private:
    bool nextPending_ = false;
    engine::ListenerId listener_{};
    bool listening_ = false;
};

}  // namespace game
