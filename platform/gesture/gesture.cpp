/*
 * Turns finger steps and the clock into gesture states. The manager drops the steps of fingers
 * that landed on the user interface, feeds each remaining step to its recognisers, then gives them
 * the time, so a held press or an expired tap is decided even in a frame without steps. A
 * recogniser first goes back to Possible if its last gesture is over and its fingers are up, then
 * updates its finger list, then decides. Reported changes go through SetState, which checks the
 * running peers, counts the outcome and calls the handlers; Reset changes the state silently.
 */
#include "platform/gesture/gesture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine_static.h"
#include "platform/core/time.h"
#include "platform/servers/servers.h"
#include "platform/ui/screen_point.h"

namespace engine::gesture {
namespace {

bool Running(GestureState s) { return s == GestureState::Began || s == GestureState::Executing; }
bool Down(TouchPhase p) { return p == TouchPhase::Began; }
// A cancelled touch counts as a lift, so its finger leaves the tracked list too.
bool Up(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

EngineStatic<std::shared_ptr<GestureManager>> manager;

}  // namespace

// ---- Recognizer ----

void Recognizer::AllowSimultaneousWith(const std::shared_ptr<Recognizer>& other) {
    if (other) simultaneous_.push_back(other);
}

// The failure and success counts survive a reset, because a tap waiting on this recogniser
// compares them with the values it saved.
void Recognizer::Reset() {
    state_ = GestureState::Possible;
    fingers_.clear();
    waitingForFailure_ = false;
}

bool Recognizer::MayRunBeside(const Recognizer& other) const {
    if (withAll_ || other.withAll_) return true;
    const auto lists = [](const Recognizer& a, const Recognizer& b) {
        // An expired entry locks to null, which matches no recogniser, so dead entries are
        // harmless here.
        return std::any_of(a.simultaneous_.begin(), a.simultaneous_.end(),
                           [&](const std::weak_ptr<Recognizer>& w) { return w.lock().get() == &b; });
    };
    return lists(*this, other) || lists(other, *this);
}

// Without a manager there are no peers and nothing can refuse the start. Peers that are Possible,
// Ended or Failed do not block.
bool Recognizer::MayBegin() const {
    if (!peers_) return true;
    return std::all_of(peers_->begin(), peers_->end(), [&](const std::shared_ptr<Recognizer>& p) {
        return p.get() == this || !Running(p->state_) || MayRunBeside(*p);
    });
}

void Recognizer::Notify() {
    const auto handlers = onStateChanged;  // a handler may change the list
    for (const auto& h : handlers) {
        if (h) h(*this);
    }
}

bool Recognizer::SetState(GestureState s) {
    const bool starting = (s == GestureState::Began || s == GestureState::Ended) && !Running(state_);
    // A refused start becomes a failure that the handlers hear about. The recogniser then stays
    // Failed until its fingers lift, so it cannot start late in the same touch.
    if (starting && !MayBegin()) s = GestureState::Failed;
    state_ = s;
    if (s == GestureState::Failed) ++failures_;
    // One gesture counts once: Began adds one and the Ended that follows adds none, while a tap
    // going straight from Possible to Ended adds its one here.
    if (s == GestureState::Began || (s == GestureState::Ended && starting)) ++successes_;
    Notify();
    return s != GestureState::Failed;
}

Vector2 Recognizer::Centre() const {
    // Also avoids dividing by zero once the last finger has gone.
    if (fingers_.empty()) return {};
    Vector2 sum{};
    for (const Finger& f : fingers_) sum += f.position;
    return sum / static_cast<float>(fingers_.size());
}

std::vector<Recognizer::Finger>::iterator Recognizer::FindFinger(int id) {
    return std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
}

bool Recognizer::Track(const TouchEvent& step) {
    auto it = FindFinger(step.fingerId);
    if (Down(step.phase)) {
        // A repeated down for a known id restarts that finger in place, which keeps ids unique and
        // the finger count right.
        if (it == fingers_.end()) fingers_.push_back({step.fingerId, step.position, step.position});
        else *it = {step.fingerId, step.position, step.position};
        return true;
    }
    if (it == fingers_.end()) return false;
    it->position = step.position;
    if (Up(step.phase)) fingers_.erase(it);
    return true;
}

// A waiting tap is left alone: its fingers are already up, and a reset would drop the wait.
void Recognizer::SettleWhenLifted() {
    if ((state_ == GestureState::Ended || state_ == GestureState::Failed) && fingers_.empty() && !waitingForFailure_)
        Reset();
}

// Settling comes before the step, so an Ended or Failed state stays readable until the next pass
// and a new press still starts from Possible.
void Recognizer::HandleTouch(const TouchEvent& step, double now) {
    SettleWhenLifted();
    OnTouch(step, now);
}

void Recognizer::HandleTime(double now) {
    SettleWhenLifted();
    OnTime(now);
}

// ---- Tap ----

void TapRecognizer::Reset() {
    Recognizer::Reset();
    taps_ = 0;
    pressed_ = false;
}

// The wait flag must be cleared here, since SettleWhenLifted does not reset a recogniser that
// still has it set.
void TapRecognizer::Fail() {
    taps_ = 0;
    pressed_ = false;
    waitingForFailure_ = false;
    SetState(GestureState::Failed);
}

void TapRecognizer::OnTouch(const TouchEvent& step, double now) {
    // The gesture this one waits on may have settled since the last pass.
    if (!ResolveWait()) SettleWhenLifted();
    if (!Track(step)) return;
    // Tracking comes before this test so that lifts still empty the finger list after a failure;
    // otherwise the recogniser could not settle.
    if (state_ != GestureState::Possible || waitingForFailure_) return;
    if (Down(step.phase)) {
        if (static_cast<int>(fingers_.size()) > maximumTouches) return Fail();
        // Only the first finger starts the clock and sets the focus. A tap with several fingers
        // counts once, when the last one lifts.
        if (fingers_.size() == 1) {
            pressed_ = true;
            downAt_ = now;
            focus_ = step.position;
        }
        return;
    }
    const auto it = FindFinger(step.fingerId);
    // The distance is measured from where that finger came down: a move of (6, 8) is exactly 10 px
    // and still a tap, (7, 8) is about 10.6 px and fails.
    if (it != fingers_.end() && (it->position - it->start).magnitude() > kMoveTolerance) return Fail();
    if (Up(step.phase) && fingers_.empty() && pressed_) {
        pressed_ = false;
        if (now - downAt_ > kTapSeconds) return Fail();
        upAt_ = now;
        if (++taps_ >= tapsRequired) Complete();
    }
}

void TapRecognizer::Complete() {
    taps_ = 0;
    const std::shared_ptr<Recognizer> other = mustFail_.lock();
    // A gesture that is Failed right now has already raised its count, so waiting for a further
    // rise would miss that failure.
    if (!other || other->state() == GestureState::Failed) {
        SetState(GestureState::Ended);
        return;
    }
    waitingForFailure_ = true;
    failuresSeen_ = other->failureCount();
    successesSeen_ = other->successCount();
}

// Compares counts instead of states, because the other gesture may have failed and returned to
// Possible between two passes. For example, a single tap waiting on a double tap ends when the
// double tap times out and its failures go from 4 to 5, and fails when the successes rise instead.
// If the other recogniser no longer exists, the tap ends.
bool TapRecognizer::ResolveWait() {
    if (!waitingForFailure_) return false;
    const std::shared_ptr<Recognizer> other = mustFail_.lock();
    if (!other || other->failureCount() != failuresSeen_) {
        waitingForFailure_ = false;
        SetState(GestureState::Ended);
    } else if (other->successCount() != successesSeen_) {
        Fail();
    }
    return waitingForFailure_;
}

void TapRecognizer::OnTime(double now) {
    if (ResolveWait()) return;
    // The wait may have been resolved just above; settling again makes the tap Possible in this
    // same pass.
    SettleWhenLifted();
    if (state_ != GestureState::Possible) return;
    if (pressed_ && now - downAt_ > kTapSeconds) return Fail();
    // The gap is timed only while no finger is down. With a release at 1.0 s, a press at 1.2 s
    // keeps the count and then has its own 0.5 s limit.
    if (!pressed_ && taps_ > 0 && now - upAt_ > kDoubleTapSeconds) Fail();
}

// ---- Long press ----

void LongPressRecognizer::Reset() {
    Recognizer::Reset();
    armed_ = false;
}

void LongPressRecognizer::OnTouch(const TouchEvent& step, double now) {
    if (!Track(step)) return;
    if (state_ == GestureState::Failed || state_ == GestureState::Ended) return;
    if (Down(step.phase)) {
        if (static_cast<int>(fingers_.size()) > maximumTouches) {
            armed_ = false;
            // An extra finger ends a press that was already reported, but fails one that had not
            // begun.
            SetState(Running(state_) ? GestureState::Ended : GestureState::Failed);
        } else if (fingers_.size() == 1) {
            armed_ = true;
            downAt_ = now;
            focus_ = step.position;
        }
        return;
    }
    if (Running(state_)) {
        focus_ = step.position;
        SetState(Up(step.phase) ? GestureState::Ended : GestureState::Executing);
        return;
    }
    if (!armed_) return;
    const auto it = FindFinger(step.fingerId);
    if (it != fingers_.end() && (it->position - it->start).magnitude() > kMoveTolerance) {
        armed_ = false;
        SetState(GestureState::Failed);
    } else if (Up(step.phase) && fingers_.empty()) {
        Reset();  // let go too early: no long press, nothing to tell
    }
}

void LongPressRecognizer::OnTime(double now) {
    if (state_ != GestureState::Possible || !armed_ || fingers_.empty()) return;
    if (now - downAt_ >= kLongPressSeconds) {
        armed_ = false;
        // The finger may have drifted within the tolerance, so the focus is taken from where it is
        // now.
        focus_ = fingers_.front().position;
        SetState(GestureState::Began);
    }
}

// ---- Pan ----

void PanRecognizer::Reset() {
    Recognizer::Reset();
    offset_ = {};
}

void PanRecognizer::OnTouch(const TouchEvent& step, double) {
    // Must be read before Track changes the list; it is the focus to hold when a finger joins or
    // leaves.
    const Vector2 before = fingers_.empty() ? Vector2{} : Centre() + offset_;
    const std::size_t countBefore = fingers_.size();
    if (!Track(step)) return;
    if (state_ == GestureState::Failed || state_ == GestureState::Ended) return;
    if (fingers_.empty()) {
        if (Running(state_)) {
            // No finger is left to average, so the last focus is reported.
            focus_ = before;
            SetState(GestureState::Ended);
        } else {
            Reset();
        }
        return;
    }
    if (static_cast<int>(fingers_.size()) > maximumTouches) {
        SetState(Running(state_) ? GestureState::Ended : GestureState::Failed);
        return;
    }
    if (countBefore == 0) {
        offset_ = {};
        downFocus_ = focus_ = Centre();
        return;
    }
    if (fingers_.size() != countBefore) {
        // With fingers at x 0 and 100 the focus is 50. Lifting the second moves the centre to 0,
        // so the offset becomes 50; moving the first to 10 then gives 60, not 10.
        offset_ = before - Centre();  // the focus stays where it was
        return;
    }
    focus_ = Centre() + offset_;
    if (Running(state_)) {
        SetState(GestureState::Executing);
    } else if ((focus_ - downFocus_).magnitude() > kMoveTolerance) {
        SetState(GestureState::Began);
    }
}

// ---- Scale ----

void ScaleRecognizer::Reset() {
    Recognizer::Reset();
    scaleFactor_ = 1.0f;
}

float ScaleRecognizer::Distance() const {
    return fingers_.size() < 2 ? 0.0f : (fingers_[0].position - fingers_[1].position).magnitude();
}

void ScaleRecognizer::OnTouch(const TouchEvent& step, double) {
    const std::size_t countBefore = fingers_.size();
    if (!Track(step)) return;
    if (state_ == GestureState::Failed || state_ == GestureState::Ended) return;
    // Handlers called for Began or Ended thus read 1, and only an executing step can carry a
    // change.
    scaleFactor_ = 1.0f;
    if (fingers_.size() < 2) {
        if (Running(state_)) SetState(GestureState::Ended);
        else if (fingers_.empty()) Reset();
        return;
    }
    if (static_cast<int>(fingers_.size()) > maximumTouches) {
        SetState(Running(state_) ? GestureState::Ended : GestureState::Failed);
        return;
    }
    focus_ = Centre();
    const float d = Distance();
    if (fingers_.size() != countBefore) {
        // A changed finger count gives a new pair distance, so both baselines restart and the jump
        // is not taken for a pinch.
        startDistance_ = lastDistance_ = d;
        return;
    }
    if (Running(state_)) {
        // From 200 to 220 px gives 1.1 at zoomSpeed 1 and 1.21 at 2. A zero distance on either
        // side leaves the factor at 1, avoiding a division by zero or a zoom to nothing.
        if (lastDistance_ > 0.0f && d > 0.0f) scaleFactor_ = std::pow(d / lastDistance_, zoomSpeed);
        lastDistance_ = d;
        SetState(GestureState::Executing);
    } else if (std::fabs(d - startDistance_) > thresholdUnits * kPixelsPerUnit) {
        lastDistance_ = d;
        SetState(GestureState::Began);
    }
}

// ---- Manager ----

GestureManager::GestureManager() = default;

GestureManager::~GestureManager() {
    // Recognisers are shared and may outlive the manager, so their raw pointer to its list has to
    // be cleared.
    for (const auto& r : recognizers_) r->peers_ = nullptr;
}

GestureManager& GestureManager::Get() {
    // Bound by reference so that a new manager is stored in the engine's slot, not in a local
    // copy.
    std::shared_ptr<GestureManager>& m = manager;
    if (!m) m = std::make_shared<GestureManager>();
    return *m;
}

bool GestureManager::Exists() { return static_cast<bool>(manager.value()); }

void GestureManager::ProcessFrameIfAny() {
    const std::shared_ptr<GestureManager> m = manager;  // a handler may end the engine's slots
    if (!m) return;
    // A finger that comes down on the user interface belongs to it until lifted: dragging a
    // palette entry or pressing a button is no pan or tap of the map below.
    // The wheel's two pinch fingers stand either side of the pointer: they are where the pointer
    // is, so a wheel turned over a panel (the radio log) never zooms the map beside it.
    const InputState& input = Servers::Current().inputState();
    std::vector<TouchEvent> steps;
    for (const TouchEvent& step : input.touchEvents) {
        const auto ui = std::find(m->uiFingers_.begin(), m->uiFingers_.end(), step.fingerId);
        if (step.phase == TouchPhase::Began) {
            // Each press is judged afresh, even if its id is still listed from an earlier touch.
            if (ui != m->uiFingers_.end()) m->uiFingers_.erase(ui);
            const bool wheel = step.fingerId == InputState::kWheelFingerA || step.fingerId == InputState::kWheelFingerB;
            if (ui::IsScreenPointOverUi(wheel ? input.pointer : step.position)) {
                m->uiFingers_.push_back(step.fingerId);
                continue;
            }
        } else if (ui != m->uiFingers_.end()) {
            // The lift is withheld as well, since the recognisers were not given the matching
            // down.
            if (Up(step.phase)) m->uiFingers_.erase(ui);
            continue;
        }
        steps.push_back(step);
    }
    m->Process(steps, Time::unscaledTimeAsDouble());
}

void GestureManager::Add(const std::shared_ptr<Recognizer>& recognizer) {
    if (!recognizer) return;
    // A second entry would receive every step twice.
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end()) return;
    recognizer->peers_ = &recognizers_;
    recognizers_.push_back(recognizer);
}

void GestureManager::Remove(const std::shared_ptr<Recognizer>& recognizer) {
    const auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    if (it == recognizers_.end()) return;
    (*it)->Reset();
    (*it)->peers_ = nullptr;
    recognizers_.erase(it);
}

void GestureManager::Process(std::span<const TouchEvent> steps, double now) {
    // A handler may add or remove recognisers: each step goes to those present when it began.
    for (const TouchEvent& step : steps) {
        // The copy also keeps a recogniser alive while its own handler removes it; the null peers_
        // then makes the loop skip one removed before its turn.
        const auto current = recognizers_;
        for (const auto& r : current) {
            if (r->peers_) r->HandleTouch(step, now);
        }
    }
    const auto current = recognizers_;
    for (const auto& r : current) {
        if (r->peers_) r->HandleTime(now);
    }
}

}  // namespace engine::gesture
