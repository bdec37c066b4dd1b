// AnimationCurve: a value over time through keys (time, value, in and out tangents), cubic
// Hermite between neighbouring keys; before the first key it holds the first value, after the
// last the last. Keys are kept sorted by time.
//
//     auto fade = engine::AnimationCurve::Linear(0, 0, 0.5f, 1);
//     float alpha = fade.Evaluate(0.25f);   // 0.5
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;
    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An ease in and out from (t0, v0) to (t1, v1) (flat tangents).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    // Inserts a key in time order; returns its index.
    int AddKey(Keyframe key);
    int length() const { return static_cast<int>(keys.size()); }
    // The times of the first and last keys (0 without keys).
    float firstTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    float lastTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace engine
