// CampaignRandom: the one generator the soldier campaign draws from -- soldier picks, wound kinds,
// chances, name and portrait picks. The campaign manager owns one; a test gives it a seed, or a
// scripted source whose queued values stand for the uniform draws, so a rule's outcome is fixed.
//
//     CampaignRandom random(7);
//     const int index = random.Range(0, static_cast<int>(soldiers.size()));  // 0 .. size - 1
//     if (random.Range(0.0f, 1.0f) >= 0.5f) ...
//
// Bounds are the engine's: an int draw excludes the upper bound and gives the lower bound for an
// empty range; a float draw includes both ends.
#pragma once

#include <cstdint>
#include <deque>

namespace game {

class CampaignRandom {
public:
    explicit CampaignRandom(std::uint32_t seed = 0);
    virtual ~CampaignRandom() = default;

    // Starts the sequence again from that seed.
    void Seed(std::uint32_t seed);
    // Uniform in [0, 1], both ends included. Every other draw is made from it.
    virtual float Value();
    // Uniform between a and b, both ends included.
    float Range(float a, float b);
    // Uniform in [min, max) for min < max; min when max <= min.
    int Range(int min, int max);

private:
    std::uint32_t state_[4]{};
};

// A CampaignRandom whose uniform draws come from a queue (tests); once the queue is empty it
// draws from its seeded sequence.
class ScriptedCampaignRandom : public CampaignRandom {
public:
    std::deque<float> queue;
    float Value() override;
};

}  // namespace game
