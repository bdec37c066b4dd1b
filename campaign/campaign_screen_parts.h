// Small components of the campaign screens:
//   NextDayButton: closes the after-mission phase (OnClick runs the next day); Refresh, called
//     when its screen is shown, activates nextDayObject while the next day is awaited and raises
//     onNoNextDay otherwise (it never deactivates the object).
//   StartEventRelay: raises onStarted when it starts (when raiseOnStart is set).
//   CampaignSaveRelay: the in-mission save of a campaign mission (its quick-save channel's
//     listener calls SaveResumeSlot) also writes the campaign to the resume slot.
//   ComponentPresenceProbe: caches the typed message on its own object when it wakes; HasComponent
//     says whether that reference is still live.
#pragma once

#include "frontend/typed_message.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class NextDayButton : public engine::Behaviour {
public:
    engine::Event<> onNoNextDay;
    engine::Ref<engine::GameObject> nextDayObject;

    template <class V>
    void Fields(V& v) {
        v("onNoNextDay", onNoNextDay);
        v("nextDayObject", nextDayObject);
    }

    void Refresh();
    void OnClick();
};

class StartEventRelay : public engine::Behaviour {
public:
    bool raiseOnStart = true;
    engine::Event<> onStarted;

    template <class V>
    void Fields(V& v) {
        v("raiseOnStart", raiseOnStart);
        v("onStarted", onStarted);
    }

protected:
    void Start() override {
        if (raiseOnStart) onStarted.Invoke();
    }
};

class CampaignSaveRelay : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    void SaveResumeSlot();
};

class ComponentPresenceProbe : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    bool HasComponent() const { return static_cast<bool>(cached_); }

protected:
    void Awake() override { cached_ = GetComponent<TypedMessage>(); }

private:
    engine::Ref<TypedMessage> cached_;
};

}  // namespace game
