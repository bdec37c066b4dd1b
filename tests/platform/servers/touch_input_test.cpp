/*
 * Pushes raw events into the current input server, steps the engine by a frame and checks what the
 * game then sees through Input, the UI event system or the cursor driver. Pushed events are read
 * back only after engine.Step(), so the order is always push, step, check. A held finger carries
 * over from frame to frame, while the list of touch steps is replaced with each one. The script
 * test stands apart: it parses JSON into events and needs no engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/servers/input.h"
#include "platform/servers/input_script.h"
#include "platform/servers/servers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// The defaults describe finger 0 and button 0, so a bare PointerDown is a left press. The wheel
// amount stays at its default, which is why the wheel test fills in its event by hand.
InputEvent At(InputEventKind kind, float x, float y, int finger = 0, int button = 0) {
    InputEvent e;
    e.kind = kind;
    e.position = {x, y};
    e.finger = finger;
    e.button = button;
    return e;
}

// Keeps the order in which the steps happened and drops the other fingers' steps, so interleaved
// fingers can be compared one at a time. A finger without steps gives an empty list.
std::vector<TouchPhase> Phases(const std::vector<TouchEvent>& steps, int finger) {
    std::vector<TouchPhase> out;
    for (const TouchEvent& s : steps) {
        if (s.fingerId == finger) out.push_back(s.phase);
    }
    return out;
}

TEST(Touches, TheLeftButtonIsFingerZeroAndTouchPhasesLastTheirFrame) {
    Engine engine;
    InputServer& input = Servers::Current().input();
    input.Push(At(InputEventKind::PointerMove, 10, 10));  // no finger while the button is up
    input.Push(At(InputEventKind::PointerDown, 20, 10, 0, 1));  // the right button is no finger
    input.Push(At(InputEventKind::PointerDown, 20, 10));
    input.Push(At(InputEventKind::PointerMove, 30, 10));
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Down and move fell into the same frame: the touch reports Began for the whole frame but
    // already holds the latest position, x 30 rather than 20. Only the step list shows both
    // events.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 10}));
    EXPECT_EQ(Phases(Input::state().touchEvents, 0), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved}));
    engine.Step();
    // No event came in this frame, yet the finger is still held, so it stays listed as Stationary
    // and adds no step.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::state().touchEvents.empty());
    input.Push(At(InputEventKind::PointerMove, 40, 15));
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last frame's position: from (30, 10) to (40, 15) gives (10,
    // 5).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 5}));
    input.Push(At(InputEventKind::PointerUp, 40, 15));
    engine.Step();
    // A lifted finger stays readable for the frame of its release and is gone after the next step.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::FindTouch(0));
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0) << "out of range: a default touch";
}

TEST(Touches, DeviceFingersAreTrackedApartAndAStrayMoveIsNoStep) {
    Engine engine;
    InputServer& input = Servers::Current().input();
    input.Push(At(InputEventKind::TouchMove, 5, 5, 3));  // never down
    input.Push(At(InputEventKind::TouchDown, 100, 100, 1));
    input.Push(At(InputEventKind::TouchDown, 300, 100, 2));
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 2);
    input.Push(At(InputEventKind::TouchUp, 300, 100, 2));
    // Finger 1 moves in the same frame in which finger 2 lifts, so each must keep its own phase.
    // They are looked up by id, which does not depend on their order in the touch list.
    input.Push(At(InputEventKind::TouchMove, 120, 100, 1));
    engine.Step();
    EXPECT_EQ(Input::FindTouch(2)->phase, TouchPhase::Ended);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_TRUE(Phases(Input::state().touchEvents, 3).empty());
}

TEST(Touches, AWheelStepIsAPinchAroundThePointer) {
    Engine engine;
    InputServer& input = Servers::Current().input();
    // The wheel event carries no position of its own here, so this move is what puts the pinch
    // centre at (400, 300).
    input.Push(At(InputEventKind::PointerMove, 400, 300));
    InputEvent wheel;
    wheel.kind = InputEventKind::Wheel;
    wheel.wheel = {0, 1};
    input.Push(wheel);
    engine.Step();
    const std::vector<TouchEvent>& steps = Input::state().touchEvents;
    // One wheel step plays a whole gesture within a single frame, and both fingers go through the
    // same four phases.
    const auto phases = std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                                TouchPhase::Ended};
    EXPECT_EQ(Phases(steps, InputState::kWheelFingerA), phases);
    EXPECT_EQ(Phases(steps, InputState::kWheelFingerB), phases);
    // Centred on the pointer, spreading for a scroll up.
    EXPECT_EQ(steps.front().position, (Vector2{300, 300}));
    // The last two steps are the two fingers lifting. They must lie equally far from x 400: if one
    // ends at 520, the other ends at 280.
    EXPECT_EQ(steps.back().position.x - 400, 400 - steps[steps.size() - 2].position.x);
    // The first finger starts 100 to the left of the pointer, so 500 is the mirrored start on the
    // right. Ending beyond it means the fingers spread, ending short of it that they closed.
    EXPECT_GT(steps.back().position.x, 500);
    wheel.wheel = {0, -1};
    // The pointer has not moved since the first frame, so the same centre still applies.
    input.Push(wheel);
    engine.Step();
    EXPECT_LT(Input::state().touchEvents.back().position.x, 500) << "scroll down closes them";
}

TEST(InputScriptTouches, TouchEventsReadWithTheirFingerAndBadFingersAreRefused) {
    const Result<InputScript> script = InputScript::Parse(
        R"([{"time": 0.5, "type": "touchdown", "x": 10, "y": 20, "finger": 2},
            {"time": 0.6, "type": "touchmove", "x": 15, "y": 20, "finger": 2},
            {"time": 0.7, "type": "touchup", "x": 15, "y": 20}])",
        "touch.json");
    ASSERT_TRUE(script) << script.error();
    ASSERT_EQ(script->events().size(), 3u);
    EXPECT_EQ(script->events()[0].event.kind, InputEventKind::TouchDown);
    EXPECT_EQ(script->events()[0].event.finger, 2);
    EXPECT_TRUE(script->events()[0].fromTop);
    // The third entry names no finger, which reads as finger 0.
    EXPECT_EQ(script->events()[2].event.finger, 0);
    // A fractional finger, a negative finger and a missing y must each fail the parse. The error
    // gives the file name and the entry's position counted from 1, so the sole entry is event 1.
    for (const char* bad : {R"([{"time": 1, "type": "touchdown", "x": 1, "y": 1, "finger": 1.5}])",
                            R"([{"time": 1, "type": "touchdown", "x": 1, "y": 1, "finger": -1}])",
                            R"([{"time": 1, "type": "touchmove", "x": 1}])"}) {
        const Result<InputScript> refused = InputScript::Parse(bad, "bad.json");
        ASSERT_FALSE(refused) << bad;
        EXPECT_NE(refused.error().find("bad.json: input event 1"), std::string::npos) << refused.error();
    }
}

TEST(EventSystemFingers, AFingerIsOverUiOnlyAboveAGraphicThatTakesThePointer) {
    Engine engine;
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<ui::Canvas>();
    // With anchors and pivot at zero, a panel covers x to x + 100 and 0 to 100. The touch at 50
    // therefore hits the first panel, the one at 250 hits the second, which spans 200 to 300, and
    // the one at 450 misses both.
    auto panel = [&](float x, bool target) {
        GameObject& go = GameObject::Create("Panel");
        go.transform().SetParent(&canvas.transform());
        auto& rect = go.AddComponent<ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {x, 0};
        rect.sizeDelta = {100, 100};
        go.AddComponent<ui::Image>().raycastTarget = target;
    };
    panel(0, true);
    panel(200, false);
    InputServer& input = Servers::Current().input();
    input.Push(At(InputEventKind::TouchDown, 50, 50, 1));
    input.Push(At(InputEventKind::TouchDown, 250, 50, 2));
    input.Push(At(InputEventKind::TouchDown, 450, 50, 3));
    engine.Step();
    EXPECT_TRUE(ui::EventSystem::IsPointerOverGameObject(1));
    EXPECT_FALSE(ui::EventSystem::IsPointerOverGameObject(2)) << "a graphic that ignores the pointer";
    EXPECT_FALSE(ui::EventSystem::IsPointerOverGameObject(3));
    EXPECT_FALSE(ui::EventSystem::IsPointerOverGameObject(9)) << "no such finger";
}

// Records what the driver was asked to show.
class CursorInput : public InputServer {
public:
    // Delivers no events, so the frames of the cursor test run without input.
    std::vector<InputEvent> Poll() override { return {}; }
    void Push(InputEvent) override {}
    // Appends rather than overwrites, so a repeated call for an unchanged cursor would show up in
    // the count.
    void ShowCursor(const CursorState& c) override { shown.push_back(c); }
    std::vector<CursorState> shown;
};

TEST(CursorModel, TheDriverIsShownEachChangeOnceAtTheFrameEnd) {
    Engine engine;
    auto input = std::make_unique<CursorInput>();
    // Taken before the pointer is moved into the Servers. The object itself stays where it is, so
    // the reference holds for as long as the engine keeps those servers.
    CursorInput& driver = *input;
    engine.SetServers(std::make_unique<Servers>(std::make_unique<HeadlessDisplayServer>(Vector2Int{640, 360}),
                                                std::make_unique<HeadlessCanvasServer>(), std::move(input),
                                                std::make_unique<HeadlessAudioServer>()));
    engine.Step();
    EXPECT_TRUE(driver.shown.empty()) << "nothing changed";
    auto texture = std::make_shared<Texture2D>(8, 8);
    // Two changes before one step must reach the driver as a single call carrying both, and the
    // second step must add none.
    Cursor::SetCursor(texture, {2, 3}, CursorMode::ForceSoftware);
    Cursor::SetLockState(CursorLockMode::Confined);
    engine.Step();
    engine.Step();
    ASSERT_EQ(driver.shown.size(), 1u);
    EXPECT_EQ(driver.shown[0].texture, texture);
    EXPECT_EQ(driver.shown[0].hotspot, (Vector2{2, 3}));
    EXPECT_EQ(driver.shown[0].mode, CursorMode::ForceSoftware);
    EXPECT_EQ(driver.shown[0].lockState, CursorLockMode::Confined);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
}

}  // namespace
}  // namespace engine
