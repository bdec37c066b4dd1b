// The UI event system: each frame, after the input server is polled, the pointer is raycast
// against the UI graphics (images and texts whose raycastTarget is set) in reverse draw order,
// and the first graphic hit decides the object under the pointer. The events go to the nearest
// object, from the one hit up through its parents, that has a PointerHandler component, and to
// every PointerHandler on it:
//   enter / exit  when the pointer comes over an object or leaves it
//   down / up     when the left button goes down over an object, and up (to the pressed one)
//   click         on up, when the pointer is still over the object it went down on
//   begin drag, drag, end drag  when it moves more than kDragThreshold pixels while pressed
// A press also selects its object (select / deselect), which is how an input field gets focus.
#pragma once

#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/servers/canvas_server.h"

namespace engine {
class GameObject;
struct InputState;
class Servers;
}  // namespace engine

namespace engine::ui {

struct PointerEventData {
    // The pointer in screen points (bottom left origin) and its move since the last event.
    Vector2 position{};
    Vector2 delta{};
    int button = 0;
    // The receiving object's rectangle in screen points (bottom left origin); empty when the
    // object has no graphic of its own.
    ScreenRect targetRect;
    // The pointer's place in targetRect, 0 to 1 on each axis, clamped.
    Vector2 NormalizedInTarget() const;
};

// Components that take pointer events derive from it beside Behaviour.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

// The event system's state, one per engine (kept by its servers).
struct EventSystemState {
    Ref<GameObject> hovered;
    Ref<GameObject> pressed;
    Ref<GameObject> selected;
    Vector2 pressPosition{};
    Vector2 lastPosition{};
    bool dragging = false;
};

class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;

    // Runs this frame's pointer events (the frame pass calls it).
    static void Process(Servers& servers);
    // The selected object (focus), or null.
    static GameObject* currentSelectedGameObject();
    // Selects an object (null: none), deselecting the one before.
    static void SetSelectedGameObject(GameObject* object);
    // Whether a UI graphic that takes the pointer lies under the finger's touch this frame;
    // false when the finger is not down.
    static bool IsPointerOverGameObject(int fingerId);
};

}  // namespace engine::ui
