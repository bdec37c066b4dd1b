// The touch-gesture kit: recognisers that turn the frame's finger steps (see
// platform/servers/input.h; the mouse acts as one finger and the wheel as a pinch) into taps,
// long presses, pans and pinches, and one manager that runs them.
//
//     auto pan = std::make_shared<engine::gesture::PanRecognizer>();
//     pan->onStateChanged.push_back([](engine::gesture::Recognizer& r) { if (r.state() == ...) ...; });
//     pan->AllowSimultaneousWithAll();
//     engine::gesture::GestureManager::Get().Add(pan);
//     ...
//     if (engine::gesture::GestureManager::Exists()) engine::gesture::GestureManager::Get().Remove(pan);
//
// The manager belongs to the running engine and is made on first use. Each frame, after the
// input is polled and before any Start or Update, it hands every recogniser the frame's finger
// steps in order (but not those of a finger that came down on the user interface) and then lets the time pass; the handlers of a recogniser run inside that pass,
// once per state change and once per executing step.
//
// A recogniser's life: Possible -> (Began -> Executing ... ->) Ended, or Possible -> Failed;
// taps go from Possible straight to Ended. After Ended or Failed it is Possible again once its
// fingers are lifted. A recogniser begins only while every other running one (Began or
// Executing) may run beside it: either side allowed the other, or allowed all. One that was made
// to require another's failure waits for that one to fail before it ends, and fails itself when
// that one begins or ends.
//
// Thresholds of the kit: a tap is released within 0.5 s and moves at most 10 px; a double tap's
// next tap comes down within 0.3 s of the last release; a long press holds 0.5 s within 10 px;
// a pan starts once its focus moved 10 px; a pinch's threshold is in units of 100 px of change
// of the distance between its two fingers.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/vector.h"
#include "platform/servers/input.h"

namespace engine::gesture {

enum class GestureState { Possible = 0, Began = 1, Executing = 2, Ended = 3, Failed = 4 };

class Recognizer {
public:
    static constexpr float kTapSeconds = 0.5f;
    static constexpr float kDoubleTapSeconds = 0.3f;
    static constexpr float kLongPressSeconds = 0.5f;
    static constexpr float kMoveTolerance = 10.0f;
    static constexpr float kPixelsPerUnit = 100.0f;

    virtual ~Recognizer() = default;

    GestureState state() const { return state_; }
    // The centre of the tracked fingers in screen pixels (bottom-left origin).
    Vector2 focus() const { return focus_; }
    // How often it failed, and how often it began (or ended a tap) from Possible.
    int failureCount() const { return failures_; }
    int successCount() const { return successes_; }
    // At most this many fingers at once; one more fails the gesture.
    int maximumTouches = 10;
    // Called on every state change and every executing step, with the recogniser.
    std::vector<std::function<void(Recognizer&)>> onStateChanged;

    void AllowSimultaneousWith(const std::shared_ptr<Recognizer>& other);
    void AllowSimultaneousWithAll() { withAll_ = true; }
    // This recogniser ends only after other failed.
    void RequireFailureOf(const std::shared_ptr<Recognizer>& other) { mustFail_ = other; }
    // Back to Possible, forgetting fingers and timers (no handler is called).
    virtual void Reset();

    // The manager's pass (tests may call them directly): one finger step, then the time.
    void HandleTouch(const TouchEvent& step, double now);
    void HandleTime(double now);

protected:
    friend class GestureManager;
    struct Finger {
        int id;
        Vector2 start;
        Vector2 position;
    };
    virtual void OnTouch(const TouchEvent& step, double now) = 0;
    virtual void OnTime(double /*now*/) {}
    // Moves to the state and calls the handlers; refused (false) when another running gesture
    // does not allow this one to begin.
    bool SetState(GestureState s);
    void Notify();
    bool MayRunBeside(const Recognizer& other) const;
    bool MayBegin() const;
    Vector2 Centre() const;
    std::vector<Finger>::iterator FindFinger(int id);
    // Records down / move / up of a finger; false when the step is not about a tracked finger.
    bool Track(const TouchEvent& step);
    // Ended or Failed with no fingers left: Possible again.
    void SettleWhenLifted();

    GestureState state_ = GestureState::Possible;
    Vector2 focus_{};
    std::vector<Finger> fingers_;
    std::vector<std::weak_ptr<Recognizer>> simultaneous_;
    bool withAll_ = false;
    std::weak_ptr<Recognizer> mustFail_;
    bool waitingForFailure_ = false;
    int failures_ = 0;
    int successes_ = 0;
    const std::vector<std::shared_ptr<Recognizer>>* peers_ = nullptr;  // the manager's list while added
};

// Taps: tapsRequired taps in a row ends the gesture (Possible -> Ended), its focus where the
// last tap came down.
class TapRecognizer : public Recognizer {
public:
    int tapsRequired = 1;
    void Reset() override;

protected:
    void OnTouch(const TouchEvent& step, double now) override;
    void OnTime(double now) override;

private:
    void Complete();
    void Fail();
    // Ends or fails a tap that waits on another's failure once that one decided; true while it
    // still waits.
    bool ResolveWait();
    int taps_ = 0;
    double downAt_ = 0;
    double upAt_ = 0;
    bool pressed_ = false;
    int failuresSeen_ = 0;
    int successesSeen_ = 0;
};

// A finger held still: Began after kLongPressSeconds, Executing on each move after that, Ended
// when lifted. Moving beyond the tolerance before it began, or too many fingers, fails it.
class LongPressRecognizer : public Recognizer {
public:
    LongPressRecognizer() { maximumTouches = 1; }
    void Reset() override;

protected:
    void OnTouch(const TouchEvent& step, double now) override;
    void OnTime(double now) override;

private:
    double downAt_ = 0;
    bool armed_ = false;
};

// One or more fingers moving: Began once the focus moved kMoveTolerance from where it came
// down, Executing on each move, Ended when the last finger lifts. A finger added or lifted
// during the pan does not make the focus jump.
class PanRecognizer : public Recognizer {
public:
    void Reset() override;

protected:
    void OnTouch(const TouchEvent& step, double now) override;

private:
    Vector2 offset_{};
    Vector2 downFocus_{};
};

// Two fingers closing or spreading: Began once their distance changed thresholdUnits, then
// Executing with scaleFactor() the step's change: (distance / last distance) ^ zoomSpeed, so 1
// means no change; Ended when fewer than two fingers remain.
class ScaleRecognizer : public Recognizer {
public:
    ScaleRecognizer() { maximumTouches = 2; }
    float thresholdUnits = 0.15f;
    float zoomSpeed = 1.0f;
    float scaleFactor() const { return scaleFactor_; }
    void Reset() override;

protected:
    void OnTouch(const TouchEvent& step, double now) override;

private:
    float Distance() const;
    float startDistance_ = 0;
    float lastDistance_ = 0;
    float scaleFactor_ = 1.0f;
};

class GestureManager {
public:
    // The running engine's manager, made on first use.
    static GestureManager& Get();
    static bool Exists();
    // The frame pass (the servers call it after polling the input): the frame's finger steps,
    // without those of fingers that came down over a UI graphic that takes the pointer (the UI
    // has them until they lift); nothing without a manager.
    static void ProcessFrameIfAny();

    void Add(const std::shared_ptr<Recognizer>& recognizer);
    // Resets it and takes it out; nothing when it was not added.
    void Remove(const std::shared_ptr<Recognizer>& recognizer);
    // Runs the finger steps and then the time through every recogniser, in the order added.
    void Process(std::span<const TouchEvent> steps, double now);

    GestureManager();
    ~GestureManager();
    GestureManager(const GestureManager&) = delete;
    GestureManager& operator=(const GestureManager&) = delete;

private:
    std::vector<std::shared_ptr<Recognizer>> recognizers_;
    std::vector<int> uiFingers_;
};

}  // namespace engine::gesture
