#include "mission/mission_stats.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"

namespace game {

void MissionStats::OnLoaded(engine::AssetDatabase&) {
    for (std::size_t i = 0; i < sceneEntries.size(); ++i)
        engine::RequireSceneName("sceneEntries[" + std::to_string(i) + "].sceneName", sceneEntries[i].sceneName);
}

namespace {

using engine::Mathf;

// A rounded term of a rule; a quotient or product that is not a number counts as 0, and an
// infinite one saturates (never undefined behaviour).
std::int64_t Term(float value) {
    if (std::isnan(value)) return 0;
    return Mathf::RoundToInt(value);
}

// value / divisor, 0 when the divisor is 0 (the guarded division of rule 2).
float Quotient(float value, float divisor) { return divisor == 0.0f ? 0.0f : value / divisor; }

int Saturate(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

int MissionStats::FinalScore(const ScoreInputs& in) const {
    const std::int64_t s = in.score;
    const auto a1 = static_cast<float>(in.counterA1);
    const auto a2 = static_cast<float>(in.counterA2);
    switch (resultType) {
        case ScoreRule::LessLosses:
            return Saturate(s - Term(woundedFactor * a1) - Term(killedFactor * a2));
        case ScoreRule::PlusMinutes:
            return Saturate(s + Term(in.gameSeconds / 60.0f));
        case ScoreRule::ExchangeRatio: {
            const std::int64_t inflicted =
                (static_cast<std::int64_t>(in.counterB1) + 2 * static_cast<std::int64_t>(in.counterB2)) * initialScore;
            const float denominator = woundedFactor * a1 + 1.0f + killedFactor * a2;
            return Saturate(s + Term(Quotient(static_cast<float>(inflicted), denominator)));
        }
        case ScoreRule::LessTime:
            return Saturate(s + initialScore - Term(in.gameSeconds * timePenalty));
        case ScoreRule::LossShare: {
            // A scale of 0 adds nothing, with or without losses: the quotient is infinite (its
            // share clamps to 1) or, without losses, no number at all.
            if (lossScale == 0.0f) return Saturate(s);
            const float share = Mathf::Clamp01((woundedFactor * a1 + killedFactor * a2) / lossScale);
            return Saturate(s + Term((1.0f - share) * 1000.0f));
        }
        default:
            return in.score;
    }
}

bool MissionStats::HasStar(int star, int finalScore) const {
    switch (star) {
        case 1: return finalScore >= starThreshold1;
        case 2: return finalScore >= starThreshold2;
        case 3: return finalScore >= starThreshold3;
        case 4: return finalScore >= starThreshold4;
        case 5: return finalScore >= starThreshold5;
        default: return false;
    }
}

int MissionStats::CountStars(int finalScore) const {
    int stars = 0;
    for (int i = 1; i <= 5; ++i) stars += HasStar(i, finalScore) ? 1 : 0;
    return stars;
}

}  // namespace game
