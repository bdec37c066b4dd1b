// Indicators of the radio panel: each keeps one target object switched on exactly while its
// condition holds -- ShowWhileSendable while the panel has an order selected or a dialogue's
// answer picked (the Send button), ShowWhileRadioOpen while the radio is on, and the three that
// follow a sent order: ShowWhileComposing while the composer is open, ShowWhileSending from
// Send until the order reaches its operator, ShowWhileOnAir while any transmission plays. They
// check every frame and touch the target only when it has to change.
#pragma once

#include "comms/radio_panel.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

template <bool (*Condition)()>
class ShowWhile : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }

protected:
    void Update() override {
        const bool on = Condition();
        if (target && target->activeSelf() != on) target->SetActive(on);
    }
};

using ShowWhileSendable = ShowWhile<&RadioPanel::HasSomethingToSend>;
using ShowWhileRadioOpen = ShowWhile<&RadioPanel::IsRadioOpen>;
using ShowWhileComposing = ShowWhile<&RadioPanel::IsComposing>;
using ShowWhileSending = ShowWhile<&RadioPanel::IsSendingOrder>;
using ShowWhileOnAir = ShowWhile<&RadioPanel::IsBusy>;

}  // namespace game
