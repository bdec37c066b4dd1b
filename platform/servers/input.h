// Input: the frame input state any component reads -- which keys and pointer buttons are held,
// which went down or up this frame, the pointer position, the wheel's scroll and the text typed
// this frame, and whether the player asked to quit (closed the window). The frame driver fills
// it once a frame from the input server, before Start and Update, so every component of a frame
// sees the same state.
//
//     if (engine::Input::GetKeyDown(engine::KeyCode::Return)) Submit();
//     engine::Vector2 p = engine::Input::mousePosition();
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector.h"
#include "platform/servers/input_server.h"

namespace engine {

// The state itself, owned by the engine's servers.
struct InputState {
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

    // Starts a frame: clears what lasts one frame, then applies the events.
    void BeginFrame(std::vector<InputEvent> frameEvents);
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
    static const InputState& state();
};

}  // namespace engine
