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
//
// The keyboard, after the pointer: the focus is the selected object's control (a Selectable).
// Tab (Shift+Tab) moves it as the Down (Up) arrow does; the arrows move it by the focused
// control's navigation (selectable.h), the layout's order being the order in which the controls'
// graphics are drawn. The first Tab, or the first arrow while a UiScreen is shown, focuses the
// top screen's firstSelected (else its first control). While UiScreens are shown the focus moves
// only among the controls of the one drawn on top. Return or Space calls OnSubmit on the focused
// control, and the frame pass draws a frame of kFocusColor around it -- both only while the focus
// came from the keyboard: a pointer press hands the focus back to the pointer, so that keys a
// game binds (Space, the arrows) do not press the button last clicked. Escape raises the top
// screen's onBack. An input field being edited keeps the arrows and Space for itself.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/servers/canvas_server.h"

namespace engine {
class GameObject;
struct InputState;
class Servers;
struct UiGraphic;
}  // namespace engine

namespace engine::ui {

struct PointerEventData {
    // The pointer in screen points (bottom left origin) and its move since the last event.
    Vector2 position{};
    Vector2 delta{};
    int button = 0;
    // Clicks in a row on the same object, each within kDoubleClickSeconds of the one before (2: a
    // double click); 1 for a single click and for the other events.
    int clickCount = 1;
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

// Components beside a graphic that accept only some pointer hits on it derive from it beside
// Behaviour: a hit the filter refuses goes through to what lies below. The point and the
// graphic's rectangle are in screen points from the bottom left.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const ScreenRect& rect) const = 0;
};

// The event system's state, one per engine (kept by its servers).
struct EventSystemState {
    Ref<GameObject> hovered;
    Ref<GameObject> pressed;
    Ref<GameObject> selected;
    Vector2 pressPosition{};
    Vector2 lastPosition{};
    bool dragging = false;
    // The last click: its object, its real time and how many came in a row.
    Ref<GameObject> lastClicked;
    float lastClickTime = 0.0f;
    int clickCount = 0;
    // The selected object's focus came from the keyboard (see above).
    bool keyboardFocus = false;
};

class Selectable;
class UiScreen;

class EventSystem {
public:
    static constexpr float kDragThreshold = 10.0f;
    static constexpr float kDoubleClickSeconds = 0.3f;
    // The frame around the control with the keyboard's focus: the game's selection yellow.
    static constexpr Color kFocusColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr float kFocusFrameWidth = 3.0f;

    // Runs this frame's pointer events, then its keys (the frame pass calls it). Escape goes to
    // the top screen's back action and is then no longer down for the rest of the frame.
    static void Process(Servers& servers);
    // The selected object (focus), or null.
    static GameObject* currentSelectedGameObject();
    // Selects an object (null: none), deselecting the one before.
    static void SetSelectedGameObject(GameObject* object);
    // Gives the keyboard's focus to the control (null: none): it is selected and drawn framed.
    static void SetKeyboardFocus(Selectable* control);
    // The control holding the keyboard's focus, or null.
    static Selectable* keyboardFocus();
    // The focusable controls in the layout's order (inside the top screen while one is shown),
    // from the laid-out graphics.
    static std::vector<Selectable*> FocusOrder(const std::vector<UiGraphic>& graphics);
    // The UiScreen drawn on top, or null.
    static UiScreen* TopScreen(const std::vector<UiGraphic>& graphics);
    // Where the focus frame goes: around the focused control's own graphics (its children's when
    // it has none); none without keyboard focus.
    static std::optional<ScreenRect> FocusFrame(const std::vector<UiGraphic>& graphics);
    // Whether a UI graphic that takes the pointer lies under the finger's touch this frame;
    // false when the finger is not down.
    static bool IsPointerOverGameObject(int fingerId);

private:
    static void ProcessPointer(Servers& servers);
};

}  // namespace engine::ui
