/*
 * Moves the image's alpha by rate times frame time in Update until Clamp01 pins it at an end.
 * Awake must have found the image and the duration must be set before a fade begins, since the
 * rate is worked out once, at that moment.
 */
#include "foundation/value_tween_helper.h"

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace game {

void ValueTweenHelper::Awake() { image = gameObject().GetComponent<engine::ui::Image>(); }

void ValueTweenHelper::SetAlpha(float alpha) {
    if (image) image->color.a = alpha;
}

void ValueTweenHelper::BeginFadeOut() {
    if (!image) return;
    // A fade of no length would divide by zero and leave a NaN alpha that never reaches its end.
    if (duration <= 0.0f) {
        SetAlpha(0.0f);
        fadingOut = false;
        return;
    }
    // From alpha 0.5 with a duration of 2 the rate is 0.25 per second.
    rate = image->color.a / duration;
    fadingOut = true;
}

void ValueTweenHelper::BeginFadeIn() {
    if (!image) return;
    if (duration <= 0.0f) {
        SetAlpha(1.0f);
        fadingIn = false;
        return;
    }
    rate = (1.0f - image->color.a) / duration;
    fadingIn = true;
}

void ValueTweenHelper::Update() {
    if (!image) return;
    const float dt = engine::Time::deltaTime();
    if (fadingOut) {
        const float a = engine::Mathf::Clamp01(image->color.a - rate * dt);
        SetAlpha(a);
        // The exact comparison works because Clamp01 returns exactly 0 once a step passes it.
        if (a == 0.0f) fadingOut = false;
    }
    if (fadingIn) {
        const float a = engine::Mathf::Clamp01(image->color.a + rate * dt);
        SetAlpha(a);
        if (a == 1.0f) fadingIn = false;
    }
}

}  // namespace game
