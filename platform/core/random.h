// The engine's one global random number generator, as static members of Random, with the
// engine's ranges: Range(int, int) excludes max, value and Range(float, float) include both ends.
// The same seed gives the same sequence on every machine (xoshiro128**, our own code).
// Tests take exact control with a ScriptedRandom, which queues the values to return.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

#include "platform/core/vector.h"

namespace engine {

class ScriptedRandom;

class Random {
public:
    // The full generator state; saving and restoring it replays the same sequence.
    struct State {
        std::uint32_t s[4];
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    // Seeds the generator. Until the first call the generator runs as if seeded with 0.
    static void InitState(int seed);
    static State state();
    static void state(State s);

    // Uniform float in [0, 1], both ends included.
    static float value();
    // Uniform float between a and b, both ends included (a > b is allowed: [b, a]).
    static float Range(float a, float b);
    // Uniform int in [min, max) for min < max; min when they are equal; in (max, min] when
    // max < min, as in the engine.
    static int Range(int min, int max);

    // The following draw from the seeded generator only, never from a ScriptedRandom queue.
    // Uniform point in the unit disc (border included).
    static Vector2 insideUnitCircle();
    // Uniform point in the unit ball (border included).
    static Vector3 insideUnitSphere();
    // Uniform point on the unit sphere.
    static Vector3 onUnitSphere();
    // Uniformly distributed rotation.
    static Quaternion rotation();

private:
    friend class ScriptedRandom;
    static std::uint32_t Next();
    static float NextUnit();
    // The value at the head of the active script's queue, if any; removes it.
    static bool PopScripted(float& out);
    static ScriptedRandom* scripted_;
};

// While it lives, each call of Random::value, Random::Range(float, float) and
// Random::Range(int, int) returns the next queued value instead of drawing: as given for the
// float calls, truncated towards zero (Mathf::ToInt) for the int call. Queued values are NOT
// clamped into the asked range, so a test can feed any value it wants. An empty queue falls back
// to the seeded generator (scripted values never advance it). Scripts nest: the newest one is
// active and the previous one returns when it is destroyed (destroy in reverse order).
class ScriptedRandom {
public:
    ScriptedRandom(std::initializer_list<float> values);
    explicit ScriptedRandom(const std::vector<float>& values);
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    // Appends values to the queue.
    void Push(float value) { queue_.push_back(value); }
    // Values not yet consumed.
    std::size_t remaining() const { return queue_.size(); }

private:
    friend class Random;
    std::deque<float> queue_;
    ScriptedRandom* previous_;
};

}  // namespace engine
