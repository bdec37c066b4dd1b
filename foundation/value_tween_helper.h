// ValueTweenHelper: fades the image on its object to transparent or to opaque. A caller sets the
// duration of a full fade and begins one; the rate is scaled to the distance left, so a fade
// takes `duration` seconds of frame time from any alpha. A fade out and a fade in may run
// together, both steps applying each frame. A duration of 0 or less sets the end alpha at once.
//
//     fader.SetDuration(0.5f);
//     fader.BeginFadeOut();
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace game {

class ValueTweenHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> image;  // found at awake
    float duration = 0.0f;                 // seconds of a full fade
    float rate = 0.0f;                     // alpha per second, set when a fade begins
    bool fadingOut = false;
    bool fadingIn = false;

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
    }

    void SetDuration(float seconds) { duration = seconds; }
    // rate = alpha / duration; the alpha then falls each frame until it is 0.
    void BeginFadeOut();
    // rate = (1 - alpha) / duration; the alpha then rises each frame until it is 1.
    void BeginFadeIn();

protected:
    void Awake() override;
    void Update() override;

private:
    void SetAlpha(float alpha);
};

}  // namespace game
