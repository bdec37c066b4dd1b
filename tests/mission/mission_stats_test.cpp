/*
 * Checks how a mission's final score follows from losses and time, and how many stars a score
 * earns. The score test is a table: each row fills a fresh MissionStats, passes one set of inputs
 * to FinalScore and compares the result with a fixed number. Many rows sit on rounding, zero
 * divisors and overflow. The star test walks scores across the thresholds.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "mission/mission_stats.h"

namespace game {
namespace {

// Rows fill this by position, so field order matters: swapping two of the neighbouring floats
// would still compile and quietly change what a row tests.
struct ScoreCase {
    const char* what;
    ScoreRule resultType;
    float woundedFactor, killedFactor, timePenalty, lossScale;
    int initialScore;
    // Row order is score, player wounded and killed, enemy wounded and killed, game seconds. In
    // the ratio row {5, 1, 1, 1, 2, 0} the factors 1 and 2 give 10 * (1 + 4) / (1 + 1 + 2) = 12.5.
    MissionStats::ScoreInputs in;
    int expected;
};

TEST(MissionScoreTest, EachRuleGivesTheScoreOfItsFormula) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Infinity times zero losses is NaN, which has no int value, so that row expects its score of
    // 50 back unchanged.
    const float inf = std::numeric_limits<float>::infinity();
    // Rule 5 weighs losses before comparing them with the scale: 1 * 1 + 2 * 2 = 5 out of 10
    // leaves half of 1000.
    const ScoreCase cases[] = {
        {"rule 0: each term rounded by itself, halves to even", ScoreRule::LessLosses, 0.5f, 0.5f, 0, 0, 0, {100, 1, 3, 0, 0, 0}, 98},
        {"rule 0: 2.5 wounded points round to 2", ScoreRule::LessLosses, 2.5f, 1.0f, 0, 0, 0, {100, 1, 1, 0, 0, 0}, 97},
        {"rule 0: an infinite factor times no losses is no number, counted 0", ScoreRule::LessLosses, 0, inf, 0, 0, 0, {50, 0, 0, 0, 0, 0}, 50},
        {"rule 1: 90 game seconds add 1.5 -> 2", ScoreRule::PlusMinutes, 0, 0, 0, 0, 0, {10, 0, 0, 0, 0, 90}, 12},
        {"rule 1: 150 game seconds add 2.5 -> 2", ScoreRule::PlusMinutes, 0, 0, 0, 0, 0, {10, 0, 0, 0, 0, 150}, 12},
        {"rule 1: the sum saturates at the int range", ScoreRule::PlusMinutes, 0, 0, 0, 0, 0, {kMax, 0, 0, 0, 0, 600}, kMax},
        {"rule 2: no player losses divide by 1", ScoreRule::ExchangeRatio, 1, 2, 0, 0, 10, {0, 0, 0, 1, 2, 0}, 50},
        {"rule 2: losses weigh the enemy's", ScoreRule::ExchangeRatio, 1, 2, 0, 0, 10, {5, 1, 1, 1, 2, 0}, 17},  // 5 + 12.5 -> 12
        {"rule 2: a zero divisor adds nothing", ScoreRule::ExchangeRatio, -1, 0, 0, 0, 10, {5, 1, 0, 3, 0, 0}, 5},
        {"rule 3: unchanged", ScoreRule::Unchanged, 9, 9, 9, 9, 9, {42, 3, 3, 3, 3, 999}, 42},
        {"rule 4: twice the initial score less the time penalty", ScoreRule::LessTime, 0, 0, 0.5f, 0, 100, {100, 0, 0, 0, 0, 30}, 185},
        {"rule 4: a huge penalty saturates, never wraps", ScoreRule::LessTime, 0, 0, 1e30f, 0, 0, {0, 0, 0, 0, 0, 1e9f}, -kMax},
        {"rule 5: no losses earn 1000", ScoreRule::LossShare, 1, 2, 0, 10, 0, {0, 0, 0, 0, 0, 0}, 1000},
        {"rule 5: half the scale earns 500", ScoreRule::LossShare, 1, 2, 0, 10, 0, {0, 1, 2, 0, 0, 0}, 500},
        {"rule 5: losses beyond the scale earn 0", ScoreRule::LossShare, 1, 2, 0, 10, 0, {7, 30, 0, 0, 0, 0}, 7},
        {"rule 5: scale 0 with losses adds 0", ScoreRule::LossShare, 1, 1, 0, 0, 0, {7, 2, 2, 0, 0, 0}, 7},
        {"rule 5: scale 0 without losses (0/0) adds 0", ScoreRule::LossShare, 1, 1, 0, 0, 0, {7, 0, 0, 0, 0, 0}, 7},
        {"another rule keeps the score", ScoreRule{9}, 1, 1, 1, 1, 1, {33, 1, 1, 1, 1, 60}, 33},
    };
    for (const ScoreCase& c : cases) {
        MissionStats stats;
        stats.resultType = c.resultType;
        stats.woundedFactor = c.woundedFactor;
        stats.killedFactor = c.killedFactor;
        stats.timePenalty = c.timePenalty;
        stats.lossScale = c.lossScale;
        stats.initialScore = c.initialScore;
        EXPECT_EQ(stats.FinalScore(c.in), c.expected) << c.what;
    }
}

// A score equal to a threshold already earns its star: 199 gives one star, 200 gives two.
TEST(MissionScoreTest, StarsCountTheThresholdsReachedAtTheirBoundaries) {
    MissionStats stats;
    stats.starThreshold1 = 100;
    stats.starThreshold2 = 200;
    stats.starThreshold3 = 300;
    stats.starThreshold4 = 400;
    stats.starThreshold5 = 500;
    const std::pair<int, int> cases[] = {{-5, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {399, 3}, {499, 4}, {500, 5}, {9999, 5}};
    for (const auto& [score, stars] : cases) EXPECT_EQ(stats.CountStars(score), stars) << score;
    EXPECT_TRUE(stats.HasStar(3, 300));
    EXPECT_FALSE(stats.HasStar(4, 399));
    // Stars are numbered 1 to 5; any number outside that range is refused, however high the score.
    EXPECT_FALSE(stats.HasStar(0, 9999));
    EXPECT_FALSE(stats.HasStar(6, 9999));
    // The asset's zero defaults give every star to any score that is not negative.
    EXPECT_EQ(MissionStats{}.CountStars(0), 5);
}

}  // namespace
}  // namespace game
