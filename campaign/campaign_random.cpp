/*
 * Produces a repeatable sequence of random numbers from a seed. Both Range overloads scale a
 * single Value, so a subclass that overrides Value steers them as well.
 */
#include "campaign/campaign_random.h"

#include <algorithm>

namespace game {
namespace {

std::uint32_t SplitMix(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

// k must lie between 1 and 31, as a shift by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

CampaignRandom::CampaignRandom(std::uint32_t seed) { Seed(seed); }

void CampaignRandom::Seed(std::uint32_t seed) {
    // SplitMix advances the local seed, so the four words all differ and can never all be zero, a
    // state the generator could not leave.
    for (std::uint32_t& s : state_) s = SplitMix(seed);
}

float CampaignRandom::Value() {
    // xoshiro128**: 24 bits of the next output give an exact float step of 2^-24 over [0, 1].
    const std::uint32_t result = Rotl(state_[1] * 5u, 7) * 9u;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return static_cast<float>(result >> 8) / static_cast<float>((1u << 24) - 1u);
}

float CampaignRandom::Range(float a, float b) { return a + (b - a) * Value(); }

int CampaignRandom::Range(int min, int max) {
    if (max <= min) return min;
    // Computed in 64 bits, since the span between two ints can exceed an int.
    const long long span = static_cast<long long>(max) - min;
    // Value can be exactly 1: with a span of 5 that gives 5, which is cut to 4 to keep max
    // excluded.
    const long long step = std::min(static_cast<long long>(Value() * static_cast<double>(span)), span - 1);
    return static_cast<int>(min + step);
}

float ScriptedCampaignRandom::Value() {
    if (queue.empty()) return CampaignRandom::Value();
    const float v = std::clamp(queue.front(), 0.0f, 1.0f);
    queue.pop_front();
    return v;
}

}  // namespace game
