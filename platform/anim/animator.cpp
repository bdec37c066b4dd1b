/*
 * Runs a small state machine driven by named floats and triggers. Awake seeds the parameters and
 * the first state, and Update takes at most one transition before adding time. List order decides
 * which of several matching transitions wins.
 */
#include "platform/anim/animator.h"

#include "platform/core/time.h"

namespace engine {

void Animator::Awake() {
    for (const AnimatorParameter& p : parameters) floats_[p.name] = p.value;
    if (current_.empty()) current_ = defaultState.empty() && !states.empty() ? states.front() : defaultState;
}

void Animator::SetFloat(const std::string& name, float value) { floats_[name] = value; }

float Animator::GetFloat(const std::string& name) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Play(const std::string& state) {
    current_ = state;
    stateTime_ = 0.0f;
}

bool Animator::Evaluate() {
    for (const AnimatorTransition& t : transitions) {
        if (!t.from.empty() && t.from != current_) continue;
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
        if (!t.parameter.empty()) {
            const float v = GetFloat(t.parameter);
            // The negated form makes a NaN fail either test.
            if (t.greater ? !(v > t.threshold) : !(v < t.threshold)) continue;
        }
        // Used up only once the other conditions hold, so a trigger blocked by its threshold stays
        // set.
        if (!t.trigger.empty()) triggers_.erase(t.trigger);
        Play(t.to);
        return true;
    }
    return false;
}

void Animator::Update() {
    Evaluate();
    stateTime_ += Time::deltaTime() * speed;
}

}  // namespace engine
