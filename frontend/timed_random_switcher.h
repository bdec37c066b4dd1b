// TimedRandomSwitcher: shows one of several scene variants at a time and switches to another at
// random -- at start when asked, or when a scene event calls StartSecondCounter (while the shown
// variant carries an InstantSwitchMarker) or StopSecondCounter (once both counters are due). The
// counters count game seconds (frame time x the mission clock's speed), each clamped to ceiling;
// they never switch by themselves.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

// Marks a variant that is left at once when the second counter starts.
class InstantSwitchMarker : public engine::Component {};

class TimedRandomSwitcher : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> variants;
    float firstLimit = 720.0f;
    float firstCounter = 0.0f;
    float secondLimit = 360.0f;
    float secondCounter = 0.0f;
    float ceiling = 28800.0f;
    bool secondRunning = false;
    int currentIndex = 0;
    engine::Ref<engine::GameObject> current;
    bool switchAtStart = false;

    template <class V>
    void Fields(V& v) {
        v("variants", variants);
        v("firstLimit", firstLimit);
        v("secondLimit", secondLimit);
        v("ceiling", ceiling);
        v("switchAtStart", switchAtStart);
    }

    // Hides the shown variant and shows another, drawn at random among the present variants that
    // are not the shown one (nothing when there is none); the first counter restarts.
    void Switch();
    void StartSecondCounter();
    void StopSecondCounter();
    // Switch when the second counter has reached its limit and the first counter its own.
    void SwitchIfDue();
    // Advances the counters by game seconds (each frame: frame time x clock speed).
    void Advance(float gameSeconds);

protected:
    void Start() override {
        if (switchAtStart) Switch();
    }
    void Update() override;
};

}  // namespace game
