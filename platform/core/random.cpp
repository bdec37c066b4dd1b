#include "platform/core/random.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace engine {

namespace {

// splitmix64 spreads one seed over the four state words; it never yields an all-zero state
// for xoshiro in practice, and we guard against it anyway.
constexpr Random::State Seeded(int seed) {
    std::uint64_t x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    Random::State st{};
    for (int i = 0; i < 4; i += 2) {
        x += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        st.s[i] = static_cast<std::uint32_t>(z);
        st.s[i + 1] = static_cast<std::uint32_t>(z >> 32);
    }
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0u) st.s[0] = 1u;
    return st;
}

constinit Random::State g_state = Seeded(0);

constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

ScriptedRandom* Random::scripted_ = nullptr;

void Random::InitState(int seed) {
    g_state = Seeded(seed);
}

Random::State Random::state() {
    return g_state;
}

void Random::state(State s) {
    if ((s.s[0] | s.s[1] | s.s[2] | s.s[3]) == 0u) s.s[0] = 1u;  // all zero would stick at zero
    g_state = s;
}

std::uint32_t Random::Next() {
    // xoshiro128**
    std::uint32_t* s = g_state.s;
    const std::uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::NextUnit() {
    // 23 random bits over 2^23 - 1 steps: 0 and 1 both reachable, every step exact in a float.
    return static_cast<float>(Next() >> 9) / 8388607.0f;
}

bool Random::PopScripted(float& out) {
    if (scripted_ == nullptr || scripted_->queue_.empty()) return false;
    out = scripted_->queue_.front();
    scripted_->queue_.pop_front();
    return true;
}

float Random::value() {
    float v;
    if (PopScripted(v)) return v;
    return NextUnit();
}

float Random::Range(float a, float b) {
    float v;
    if (PopScripted(v)) return v;
    const float t = NextUnit();
    if (t >= 1.0f) return b;  // a + (b - a) may round away from b
    const float r = a + (b - a) * t;
    return a <= b ? Mathf::Clamp(r, a, b) : Mathf::Clamp(r, b, a);
}

int Random::Range(int min, int max) {
    float v;
    if (PopScripted(v)) return Mathf::ToInt(v);
    if (min == max) return min;
    // Multiply-shift maps 32 random bits onto the span without the bias of a modulo.
    const std::uint64_t bits = Next();
    if (min < max) {
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>((bits * span) >> 32));
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(min - static_cast<std::int64_t>((bits * span) >> 32));
}

Vector2 Random::insideUnitCircle() {
    const double angle = NextUnit() * kTwoPi;
    const double radius = std::sqrt(static_cast<double>(NextUnit()));
    return {static_cast<float>(radius * std::cos(angle)),
            static_cast<float>(radius * std::sin(angle))};
}

Vector3 Random::onUnitSphere() {
    // Uniform height and uniform angle give a uniform point on the sphere (Archimedes).
    const double z = 2.0 * NextUnit() - 1.0;
    const double angle = NextUnit() * kTwoPi;
    const double r = std::sqrt(std::fmax(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)),
            static_cast<float>(z)};
}

Vector3 Random::insideUnitSphere() {
    const Vector3 d = onUnitSphere();
    return d * static_cast<float>(std::cbrt(static_cast<double>(NextUnit())));
}

Quaternion Random::rotation() {
    // Uniform unit quaternion from three uniform numbers (Shoemake).
    const double u1 = NextUnit();
    const double u2 = NextUnit() * kTwoPi;
    const double u3 = NextUnit() * kTwoPi;
    const double a = std::sqrt(1.0 - u1);
    const double b = std::sqrt(u1);
    return Quaternion::Normalize(
        {static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
         static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))});
}

ScriptedRandom::ScriptedRandom(std::initializer_list<float> values)
    : queue_(values), previous_(Random::scripted_) {
    Random::scripted_ = this;
}

ScriptedRandom::ScriptedRandom(const std::vector<float>& values)
    : queue_(values.begin(), values.end()), previous_(Random::scripted_) {
    Random::scripted_ = this;
}

ScriptedRandom::~ScriptedRandom() {
    Random::scripted_ = previous_;
}

}  // namespace engine
