/*
 * Folds one frame's events into the InputState held by Servers::Current() and answers the static
 * Input and Cursor calls from it. BeginFrame has to run before a frame's reads: it drops what
 * lasts one frame, then applies the events in order, while held keys, held buttons and unfinished
 * touches carry over. The left mouse button, the wheel and device touches all go through
 * TouchStep. Cursor changes skip the events and write straight to the cursor part of the same
 * state.
 */
#include "platform/servers/input.h"

#include <algorithm>
#include <cmath>

#include "platform/servers/servers.h"

namespace engine {
namespace {

const InputState& State() { return Servers::Current().inputState(); }
bool ValidButton(int b) { return b >= 0 && b < 3; }

}  // namespace

// Keeps two records: touches has one entry per finger with its latest state, touchEvents has every
// accepted step. A tap that begins and ends within one frame shows in touches as Ended alone, but
// in touchEvents as Began and then Ended.
void InputState::TouchStep(int finger, TouchPhase phase, Vector2 position) {
    auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == finger; });
    if (phase == TouchPhase::Began) {
        // A finger that comes down again in the frame it was lifted starts over.
        if (it == touches.end()) it = touches.insert(touches.end(), Touch{finger, TouchPhase::Began, position, {}});
        it->phase = TouchPhase::Began;
        it->position = position;
    } else {
        if (it == touches.end() || it->phase == TouchPhase::Ended) return;  // not down: no step
        // Summed because a finger can move several times in a frame: x from 10 to 13 to 18 gives 3
        // + 5 = 8. It needs the old position, so it comes before the assignment.
        it->deltaPosition += position - it->position;
        it->position = position;
        // A touch that began this frame stays Began through its moves, so readers still see the
        // start; a lift overrides it.
        if (phase == TouchPhase::Ended) it->phase = TouchPhase::Ended;
        else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    }
    touchEvents.push_back({finger, phase, position});
}

// Scroll 1 gives half distances of 100, 110 and 113, scroll -2 gives 100, 90 and 84. The clamp
// keeps the last one between 75 and 125.
void InputState::WheelPinch(float scroll) {
    if (scroll == 0.0f || !std::isfinite(scroll)) return;
    // Two fingers 200 px apart around the pointer; the first step (20 px) starts a pinch of the
    // usual threshold, the second one spreads or closes them by 6 px per wheel step.
    const float s = scroll > 0 ? 1.0f : -1.0f;
    const float steps = std::clamp(scroll, -5.0f, 5.0f);
    const float halves[] = {100.0f, 100.0f + 10.0f * s, 100.0f + 10.0f * s + 3.0f * steps};
    for (int i = 0; i < 3; ++i) {
        const TouchPhase phase = i == 0 ? TouchPhase::Began : TouchPhase::Moved;
        TouchStep(kWheelFingerA, phase, pointer - Vector2{halves[i], 0});
        TouchStep(kWheelFingerB, phase, pointer + Vector2{halves[i], 0});
    }
    // Both fingers lift in the same call, at their last position so that the lift adds no
    // movement. The next wheel event can then begin a new pinch, even in this frame.
    TouchStep(kWheelFingerA, TouchPhase::Ended, pointer - Vector2{halves[2], 0});
    TouchStep(kWheelFingerB, TouchPhase::Ended, pointer + Vector2{halves[2], 0});
}

void InputState::BeginFrame(std::vector<InputEvent> frameEvents) {
    // Lifted touches stay readable for the frame of the lift and go here. This has to come before
    // the loop below, which would turn Ended into Stationary and leave the finger down.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    touchEvents.clear();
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
                if (buttonHeld[0]) TouchStep(kMouseFinger, TouchPhase::Moved, e.position);
                break;
            case InputEventKind::PointerDown:
                pointer = e.position;
                if (e.button == 0 && !buttonHeld[0]) TouchStep(kMouseFinger, TouchPhase::Began, e.position);
                if (ValidButton(e.button)) {
                    // A press while the button is already held is not a new one, but the second
                    // term keeps a press noted earlier in this frame.
                    buttonDown[e.button] = !buttonHeld[e.button] || buttonDown[e.button];
                    buttonHeld[e.button] = true;
                }
                break;
            case InputEventKind::PointerUp:
                pointer = e.position;
                if (e.button == 0 && buttonHeld[0]) TouchStep(kMouseFinger, TouchPhase::Ended, e.position);
                if (ValidButton(e.button)) {
                    buttonUp[e.button] = buttonHeld[e.button] || buttonUp[e.button];
                    buttonHeld[e.button] = false;
                }
                break;
            case InputEventKind::Wheel:
                wheel = wheel + e.wheel;
                WheelPinch(e.wheel.y);
                break;
            case InputEventKind::TouchDown:
                TouchStep(e.finger, TouchPhase::Began, e.position);
                break;
            case InputEventKind::TouchMove:
                TouchStep(e.finger, TouchPhase::Moved, e.position);
                break;
            case InputEventKind::TouchUp:
                TouchStep(e.finger, TouchPhase::Ended, e.position);
                break;
            case InputEventKind::KeyDown:
                if (e.key == KeyCode::None) break;
                if (!held.count(e.key)) down.insert(e.key);  // a key repeat is no new press
                held.insert(e.key);
                break;
            case InputEventKind::KeyUp:
                if (e.key == KeyCode::None) break;
                // erase returns 0 for a key that is not held, so a release after ResetInputAxes
                // forgot the press gives no GetKeyUp.
                if (held.erase(e.key)) up.insert(e.key);
                break;
            case InputEventKind::Text:
                text += e.text;
                break;
            case InputEventKind::Quit:
                // BeginFrame does not clear this, so it stays true in later frames.
                quitRequested = true;
                break;
        }
    }
    pointerDelta = pointer - before;
}

// A key pressed and released within one frame is in down and up but not in held, so GetKeyDown can
// be true while GetKey is false.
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

// Leaves this frame's releases readable. A KeyDown that arrives afterwards counts as a new press,
// because held is empty.
void Input::ResetInputAxes() {
    InputState& s = Servers::Current().inputState();
    s.held.clear();
    s.down.clear();
    for (int b = 0; b < 3; ++b) s.buttonHeld[b] = s.buttonDown[b] = false;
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
int Input::touchCount() { return static_cast<int>(State().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    // The range is tested on the signed index, since a negative one cast to size_t would become
    // huge.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : Touch{};
}
std::optional<Touch> Input::FindTouch(int fingerId) {
    for (const Touch& t : State().touches) {
        if (t.fingerId == fingerId) return t;
    }
    return std::nullopt;
}
const InputState& Input::state() { return State(); }

namespace {
// Each call raises the version, even if the caller then writes the same value, so code that only
// reads the cursor goes through State() instead.
CursorState& MutableCursor() {
    CursorState& c = Servers::Current().inputState().cursor;
    ++c.version;
    return c;
}
}  // namespace

void Cursor::SetCursor(std::shared_ptr<Texture2D> texture, Vector2 hotspot, CursorMode mode) {
    CursorState& c = MutableCursor();
    c.texture = std::move(texture);
    c.hotspot = hotspot;
    c.mode = mode;
}
CursorLockMode Cursor::lockState() { return State().cursor.lockState; }
void Cursor::SetLockState(CursorLockMode mode) { MutableCursor().lockState = mode; }
bool Cursor::visible() { return State().cursor.visible; }
void Cursor::SetVisible(bool visible) { MutableCursor().visible = visible; }
const CursorState& Cursor::state() { return State().cursor; }

}  // namespace engine
