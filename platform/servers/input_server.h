// InputServer: where the player's input comes from -- pointer moves, presses and releases,
// the wheel, keys, typed text and the window's close. A driver collects the device's events;
// Push feeds an event as if the player made it (input scripts, tests), through the same path
// as the device's own. The frame driver polls the server once a frame, before Start and Update,
// and folds the events into the frame input state (see input.h).
//
// Touches: a driver may report fingers itself; the frame input state also turns the left mouse
// button into finger 0 and each wheel step into a short two-finger pinch around the pointer, so a
// mouse drives every touch gesture (see input.h).
//
// Pointer positions are screen points in pixels with the origin at the bottom left of the
// window, as the camera's screen points are.
#pragma once

#include <string>
#include <vector>

#include "platform/core/vector.h"
#include "platform/servers/key_code.h"

namespace engine {

enum class InputEventKind {
    PointerMove,
    PointerDown,
    PointerUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,
    Quit,
    // A finger on a touch screen (or a script's): down, moved, lifted.
    TouchDown,
    TouchMove,
    TouchUp,
};

struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    // Pointer events: where; wheel: the scroll (x sideways, y up is positive).
    Vector2 position{};
    Vector2 wheel{};
    // Pointer buttons: 0 left, 1 right, 2 middle.
    int button = 0;
    KeyCode key = KeyCode::None;
    // Text events: the typed characters in UTF-8.
    std::string text;
    // Touch events: which finger (any number the device gives; the mouse is finger 0).
    int finger = 0;
};

struct CursorState;

class InputServer {
public:
    virtual ~InputServer() = default;
    // The events since the last call, oldest first: the device's and the pushed ones.
    virtual std::vector<InputEvent> Poll() = 0;
    // Feeds an event as if the player made it; it arrives with the next Poll.
    virtual void Push(InputEvent event) = 0;
    // Shows the cursor model (a driver without a cursor ignores it); called when it changed.
    virtual void ShowCursor(const CursorState&) {}
};

}  // namespace engine
