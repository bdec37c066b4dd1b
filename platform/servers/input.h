// Input: the frame input state any component reads -- which keys and pointer buttons are held,
// which went down or up this frame, the pointer position, the wheel's scroll and the text typed
// this frame, and whether the player asked to quit (closed the window). The frame driver fills
// it once a frame from the input server, before Start and Update, so every component of a frame
// sees the same state.
//
//     if (engine::Input::GetKeyDown(engine::KeyCode::Return)) Submit();
//     engine::Vector2 p = engine::Input::mousePosition();
//     for (int i = 0; i < engine::Input::touchCount(); ++i) Follow(engine::Input::GetTouch(i));
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector.h"
#include "platform/io/texture2d.h"
#include "platform/servers/input_server.h"

namespace engine {

// A touch's phase in a frame, as the engine reports it.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen this frame.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};
    // The move since the last frame.
    Vector2 deltaPosition{};
};

// One step of a finger, in the order it happened within the frame (the gesture kit reads these,
// so a touch that goes down and up within one frame still counts).
struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{};
};

// How the cursor picture is drawn and whether the pointer is held in the window.
enum class CursorMode { Auto = 0, ForceSoftware = 1 };
enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

// The cursor model the window driver shows: a picture (none: the system's arrow) with its click
// point in picture pixels from the top left, the drawing mode and the lock state. version counts
// the changes, so a driver updates only when it moved on.
struct CursorState {
    std::shared_ptr<Texture2D> texture;
    Vector2 hotspot{};
    CursorMode mode = CursorMode::Auto;
    CursorLockMode lockState = CursorLockMode::None;
    bool visible = true;
    std::uint64_t version = 0;
};

// The state itself, owned by the engine's servers.
struct InputState {
    // The finger the left mouse button acts as, and the two fingers of a wheel step's pinch.
    static constexpr int kMouseFinger = 0;
    static constexpr int kWheelFingerA = 1000001;
    static constexpr int kWheelFingerB = 1000002;

    std::set<KeyCode> held, down, up;
    // Pointer buttons 0..2.
    bool buttonHeld[3] = {false, false, false};
    bool buttonDown[3] = {false, false, false};
    bool buttonUp[3] = {false, false, false};
    Vector2 pointer{};
    Vector2 pointerDelta{};
    Vector2 wheel{};
    std::string text;
    bool quitRequested = false;
    // This frame's events, in order (the event system reads the pointer ones).
    std::vector<InputEvent> events;
    // The fingers down this frame (and those lifted this frame, phase Ended), oldest first.
    std::vector<Touch> touches;
    // This frame's finger steps in order: the device's touches, the left mouse button as finger
    // kMouseFinger, and each wheel event as a pinch of two fingers around the pointer that
    // spread (scroll up) or close (scroll down) and lift again.
    std::vector<TouchEvent> touchEvents;
    CursorState cursor;

    // Starts a frame: clears what lasts one frame, then applies the events.
    void BeginFrame(std::vector<InputEvent> frameEvents);

private:
    void TouchStep(int finger, TouchPhase phase, Vector2 position);
    void WheelPinch(float scroll);
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // A virtual axis from the held keys, -1, 0 or 1: "Horizontal" (right arrow or D positive,
    // left arrow or A negative) and "Vertical" (up arrow or W positive, down arrow or S
    // negative); both directions held give 0. Any other name is 0.
    static float GetAxis(std::string_view axisName);
    // Any key or pointer button went down this frame / is held.
    static bool anyKeyDown();
    static bool anyKey();
    // Forgets every key and button held so far and this frame's presses (a scene switch, so
    // that nothing held during it carries over).
    static void ResetInputAxes();
    // Buttons 0 (left), 1 (right), 2 (middle); false for any other number.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    // The characters typed this frame (UTF-8).
    static const std::string& inputString();
    // True from the frame the player closed the window on.
    static bool quitRequested();
    static int touchCount();
    // The index-th touch of this frame (0 .. touchCount - 1); a default touch out of range.
    static Touch GetTouch(int index);
    // The touch of a finger this frame, if it is down (or was lifted this frame).
    static std::optional<Touch> FindTouch(int fingerId);
    static const InputState& state();
};

// The cursor model (see CursorState); the window driver shows it from the next frame on.
class Cursor {
public:
    // A null texture is the system's arrow.
    static void SetCursor(std::shared_ptr<Texture2D> texture, Vector2 hotspot, CursorMode mode);
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
    static const CursorState& state();
};

}  // namespace engine
