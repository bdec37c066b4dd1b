// MapTouchInput: the map's tap, double tap and long press, as designer events. While enabled it
// holds three recognisers of the gesture kit; each aims the pointer manager's hover ray at the
// finger before raising its event, so a tap's listeners see what the finger is on. A single tap
// is reported only once no second tap follows within the kit's double-tap time.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/gesture/gesture.h"
#include "platform/ui/event_system.h"

namespace game {

class PointerManager;

class MapTouchInput : public engine::Behaviour {
public:
    engine::Event<> onDoubleTap;
    engine::Event<> onTap;
    engine::Event<> onLongPressBegan;
    engine::Event<> onLongPressHeld;
    engine::Event<> onLongPressEnded;
    std::shared_ptr<engine::gesture::TapRecognizer> tapGesture;
    std::shared_ptr<engine::gesture::TapRecognizer> doubleTapGesture;
    std::shared_ptr<engine::gesture::LongPressRecognizer> longPressGesture;
    engine::Ref<PointerManager> pointer;

    template <class V>
    void Fields(V& v) {
        v("onDoubleTap", onDoubleTap);
        v("onTap", onTap);
        v("onLongPressBegan", onLongPressBegan);
        v("onLongPressHeld", onLongPressHeld);
        v("onLongPressEnded", onLongPressEnded);
        v("pointer", pointer);
    }

    // Gesture handlers: ended taps aim the ray then raise their event; a long press aims it on
    // began and executing, raising began / held, and raises ended without a ray.
    void OnTap(engine::gesture::Recognizer& gesture);
    void OnDoubleTap(engine::gesture::Recognizer& gesture);
    void OnLongPress(engine::gesture::Recognizer& gesture);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Aim(const engine::gesture::Recognizer& gesture);
};

// While pressed (a UI element's pointer down to up), tells every frame in which directions the
// pointer has moved from the press beyond the thresholds: four events a frame, one of each pair;
// on release the four not-moved events.
class PointerDownTracker : public engine::Behaviour, public engine::ui::PointerHandler {
public:
    float thresholdX = 0.0f;
    float thresholdY = 0.0f;
    bool pressed = false;
    engine::Vector3 pressStart{};
    engine::Event<> onUp;
    engine::Event<> onNotUp;
    engine::Event<> onDown;
    engine::Event<> onNotDown;
    engine::Event<> onRight;
    engine::Event<> onNotRight;
    engine::Event<> onLeft;
    engine::Event<> onNotLeft;

    template <class V>
    void Fields(V& v) {
        v("thresholdX", thresholdX);
        v("thresholdY", thresholdY);
        v("onUp", onUp);
        v("onNotUp", onNotUp);
        v("onDown", onDown);
        v("onNotDown", onNotDown);
        v("onRight", onRight);
        v("onNotRight", onNotRight);
        v("onLeft", onLeft);
        v("onNotLeft", onNotLeft);
    }

    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;
    // The frame's four direction events.
    void Evaluate();

protected:
    void Update() override;
};

}  // namespace game
