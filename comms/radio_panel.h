// RadioPanel: the mission scene's radio panel (operator selection, order queue, playback and
// radio log), reached through static calls. Only what the clock and the audio manager read of it
// is here so far: whether the player's radio is on. The panel itself comes with the radio.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class RadioPanel : public engine::Behaviour {
public:
    static inline engine::Ref<RadioPanel> instance;

    // The radio is on: set when the player opens it and kept until the mission scene ends.
    bool radioOpen = false;

    // radioOpen of the scene's panel; false when there is no panel.
    static bool IsRadioOpen();

protected:
    void Awake() override { instance = this; }
};

}  // namespace game
