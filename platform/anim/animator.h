// Animator: the state model of an animated prop or figure. It holds float parameters and
// triggers, a list of state names and transitions between them; each frame (Update) the first
// transition that leaves the current state (or leaves any state, from "") and whose conditions
// hold is taken, and a trigger it needs is used up. A condition on a float parameter compares it
// above or below a threshold (strictly). Play jumps to a state at once. The model draws nothing:
// components read currentState() and the parameters, and the speed scales stateTime.
//
//     animator.SetTrigger("Open");   // next Update: "Closed" -> "Open" when a transition says so
//     animator.SetFloat("Speed", 1.5f);
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {

struct AnimatorTransition {
    std::string from;  // "" for any state
    std::string to;
    std::string trigger;    // "" for none
    std::string parameter;  // "" for none
    bool greater = true;    // parameter > threshold, else parameter < threshold
    float threshold = 0.0f;
    template <class V>
    void Fields(V& v) {
        v("from", from);
        v("to", to);
        v("trigger", trigger);
        v("parameter", parameter);
        v("greater", greater);
        v("threshold", threshold);
    }
};

struct AnimatorParameter {
    std::string name;
    float value = 0.0f;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("value", value);
    }
};

class Animator : public Behaviour {
public:
    std::vector<std::string> states;
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorParameter> parameters;
    float speed = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("states", states);
        v("defaultState", defaultState);
        v("transitions", transitions);
        v("parameters", parameters);
        v("speed", speed);
    }

    void SetFloat(const std::string& name, float value);
    // 0 for a parameter never set.
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }
    // Jumps to the state (any name; the list is for the designer).
    void Play(const std::string& state);
    const std::string& currentState() const { return current_; }
    // Seconds in the current state, scaled by speed.
    float stateTime() const { return stateTime_; }
    // Takes at most one transition; what Update does before advancing the state time.
    bool Evaluate();

protected:
    void Awake() override;
    void Update() override;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::set<std::string, std::less<>> triggers_;
    std::string current_;
    float stateTime_ = 0.0f;
};

}  // namespace engine
