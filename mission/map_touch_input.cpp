/*
 * Turns gesture and pointer input into designer events. The touch part builds its recognisers on
 * each enable and takes them out of the shared gesture manager on disable; their state changes
 * come back to the handlers, which pick the states that count. The press tracker polls instead:
 * pointer down stores a start point, and each frame until release compares the mouse position with
 * it.
 */
#include "mission/map_touch_input.h"

#include "mission/pointer_manager.h"
#include "platform/servers/input.h"

namespace game {

using engine::gesture::GestureManager;
using engine::gesture::GestureState;
using engine::gesture::Recognizer;

void MapTouchInput::OnEnable() {
    // The callbacks hold a handle to this component and test it before the call, so a recogniser
    // that outlives the component calls nothing.
    const engine::Ref<MapTouchInput> self(this);
    auto handler = [self](void (MapTouchInput::*f)(Recognizer&)) {
        return [self, f](Recognizer& g) {
            if (self) (self.get()->*f)(g);
        };
    };
    tapGesture = std::make_shared<engine::gesture::TapRecognizer>();
    tapGesture->maximumTouches = 10;
    tapGesture->onStateChanged.push_back(handler(&MapTouchInput::OnTap));
    GestureManager::Get().Add(tapGesture);
    doubleTapGesture = std::make_shared<engine::gesture::TapRecognizer>();
    doubleTapGesture->tapsRequired = 2;
    doubleTapGesture->onStateChanged.push_back(handler(&MapTouchInput::OnDoubleTap));
    // The link needs both recognisers, so it is made here, after the second exists.
    tapGesture->RequireFailureOf(doubleTapGesture);
    GestureManager::Get().Add(doubleTapGesture);
    longPressGesture = std::make_shared<engine::gesture::LongPressRecognizer>();
    longPressGesture->maximumTouches = 1;
    longPressGesture->onStateChanged.push_back(handler(&MapTouchInput::OnLongPress));
    GestureManager::Get().Add(longPressGesture);
}

void MapTouchInput::OnDisable() {
    // The manager is asked for only while it exists, since this can run while the application
    // shuts down.
    if (!GestureManager::Exists()) return;
    // OnEnable makes new recognisers every time; old ones left in the manager would raise each
    // event once more after every disable and enable.
    for (const std::shared_ptr<Recognizer>& g : std::initializer_list<std::shared_ptr<Recognizer>>{
             tapGesture, doubleTapGesture, longPressGesture}) {
        if (g) GestureManager::Get().Remove(g);
    }
}

void MapTouchInput::Aim(const Recognizer& gesture) {
    if (pointer) pointer->HoverRaycast(gesture.focus().x, gesture.focus().y);
}

void MapTouchInput::OnTap(Recognizer& gesture) {
    if (gesture.state() != GestureState::Ended) return;
    Aim(gesture);
    onTap.Invoke();
}

void MapTouchInput::OnDoubleTap(Recognizer& gesture) {
    if (gesture.state() != GestureState::Ended) return;
    Aim(gesture);
    onDoubleTap.Invoke();
}

void MapTouchInput::OnLongPress(Recognizer& gesture) {
    switch (gesture.state()) {
        case GestureState::Began:
            Aim(gesture);
            onLongPressBegan.Invoke();
            break;
        case GestureState::Executing:
            Aim(gesture);
            onLongPressHeld.Invoke();
            break;
        case GestureState::Ended:
            onLongPressEnded.Invoke();
            break;
        default:
            break;
    }
}

void PointerDownTracker::OnPointerDown(const engine::ui::PointerEventData&) {
    pressed = true;
    const engine::Vector2 m = engine::Input::mousePosition();
    pressStart = {m.x, m.y, 0.0f};
}

void PointerDownTracker::OnPointerUp(const engine::ui::PointerEventData&) {
    pressed = false;
    onNotUp.Invoke();
    onNotDown.Invoke();
    onNotRight.Invoke();
    onNotLeft.Invoke();
}

void PointerDownTracker::Update() {
    if (pressed) Evaluate();
}

// Distances are taken from the press point, not from the last frame, so a direction is raised
// again each frame while the pointer stays out there. With thresholdX 10 and a press at x 100, a
// pointer at 115 raises onRight and onNotLeft; at exactly 110 it raises onNotRight, as the
// threshold must be exceeded.
void PointerDownTracker::Evaluate() {
    const engine::Vector2 m = engine::Input::mousePosition();
    const float dx = m.x - pressStart.x;
    const float dy = m.y - pressStart.y;
    (dx > thresholdX ? onRight : onNotRight).Invoke();
    (dx < -thresholdX ? onLeft : onNotLeft).Invoke();
    (dy > thresholdY ? onUp : onNotUp).Invoke();
    (dy < -thresholdY ? onDown : onNotDown).Invoke();
}

}  // namespace game
