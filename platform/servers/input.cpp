#include "platform/servers/input.h"

#include "platform/servers/servers.h"

namespace engine {
namespace {

const InputState& State() { return Servers::Current().inputState(); }
bool ValidButton(int b) { return b >= 0 && b < 3; }

}  // namespace

void InputState::BeginFrame(std::vector<InputEvent> frameEvents) {
    down.clear();
    up.clear();
    for (int b = 0; b < 3; ++b) buttonDown[b] = buttonUp[b] = false;
    pointerDelta = {};
    wheel = {};
    text.clear();
    events = std::move(frameEvents);
    const Vector2 before = pointer;
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEventKind::PointerMove:
                pointer = e.position;
                break;
            case InputEventKind::PointerDown:
                pointer = e.position;
                if (ValidButton(e.button)) {
                    buttonDown[e.button] = !buttonHeld[e.button] || buttonDown[e.button];
                    buttonHeld[e.button] = true;
                }
                break;
            case InputEventKind::PointerUp:
                pointer = e.position;
                if (ValidButton(e.button)) {
                    buttonUp[e.button] = buttonHeld[e.button] || buttonUp[e.button];
                    buttonHeld[e.button] = false;
                }
                break;
            case InputEventKind::Wheel:
                wheel = wheel + e.wheel;
                break;
            case InputEventKind::KeyDown:
                if (e.key == KeyCode::None) break;
                if (!held.count(e.key)) down.insert(e.key);  // a key repeat is no new press
                held.insert(e.key);
                break;
            case InputEventKind::KeyUp:
                if (e.key == KeyCode::None) break;
                if (held.erase(e.key)) up.insert(e.key);
                break;
            case InputEventKind::Text:
                text += e.text;
                break;
            case InputEventKind::Quit:
                quitRequested = true;
                break;
        }
    }
    pointerDelta = pointer - before;
}

bool Input::GetKey(KeyCode key) { return State().held.count(key) != 0; }
bool Input::GetKeyDown(KeyCode key) { return State().down.count(key) != 0; }
bool Input::GetKeyUp(KeyCode key) { return State().up.count(key) != 0; }

float Input::GetAxis(std::string_view axisName) {
    auto pair = [](KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
        const float p = GetKey(plus) || GetKey(plusAlt) ? 1.0f : 0.0f;
        const float m = GetKey(minus) || GetKey(minusAlt) ? 1.0f : 0.0f;
        return p - m;
    };
    if (axisName == "Horizontal") return pair(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    if (axisName == "Vertical") return pair(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
    return 0.0f;
}

bool Input::anyKeyDown() {
    const InputState& s = State();
    return !s.down.empty() || s.buttonDown[0] || s.buttonDown[1] || s.buttonDown[2];
}

bool Input::anyKey() {
    const InputState& s = State();
    return !s.held.empty() || s.buttonHeld[0] || s.buttonHeld[1] || s.buttonHeld[2];
}
bool Input::GetMouseButton(int b) { return ValidButton(b) && State().buttonHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && State().buttonDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && State().buttonUp[b]; }
Vector2 Input::mousePosition() { return State().pointer; }
Vector2 Input::mouseScrollDelta() { return State().wheel; }
const std::string& Input::inputString() { return State().text; }
bool Input::quitRequested() { return State().quitRequested; }
const InputState& Input::state() { return State(); }

}  // namespace engine
