// Campaign stats: the clamped recalculation, the modifier texts and bonuses of traits, and a
// unit's full rebuild from its unit type, its own traits and its available soldiers' traits.
#include <gtest/gtest.h>

#include <limits>

#include "campaign/campaign_stat_set.h"
#include "campaign/qx_stats_template_so.h"
#include "tests/campaign/campaign_fixture.h"

namespace game {
namespace {

using testing::CampaignFixture;

// Checks campaign stats from a single value up to a whole unit. A stat's value is its base plus
// its bonus, held within its range; a stat set gathers bonuses and explaining texts from traits;
// and a unit fills its set from its unit type, its own traits and the traits of its available
// soldiers. The value follows from a recalculation, so the tests change the inputs first,
// recalculate and then read.
TEST(CampaignStat, TheValueIsTheSumClampedToTheRange) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float base, bonus, min, max, value;
    } cases[] = {
        {1.0f, 0.5f, 0.0f, 2.0f, 1.5f},   // inside
        {1.0f, -2.0f, 0.0f, 2.0f, 0.0f},  // below: the minimum
        {1.0f, 3.0f, 0.0f, 2.0f, 2.0f},   // above: the maximum
        {1e6f, 1e6f, -inf, inf, 2e6f},    // the default range clamps nothing
    };
    for (const Case& c : cases) {
        CampaignStat s(7, false, c.min, c.max);
        s.baseValue = c.base;
        s.bonus = c.bonus;
        s.Recalculate();
        EXPECT_FLOAT_EQ(s.value, c.value) << c.base << " + " << c.bonus;
    }
}

class CampaignStatsTest : public CampaignFixture {};

TEST_F(CampaignStatsTest, ModifiersAddTheirBonusesAndOneLinePerTraitAndStat) {
    CampaignStatSet set(*statsTemplate);
    auto plus = Trait(501, "Plus");
    plus->statModifiers.stats = {Modifier(20, 0.2f), Modifier(99, 5.0f)};  // 99: not in the set
    auto minus = Trait(502, "Minus");
    minus->statModifiers.stats = {Modifier(20, -0.2f)};
    // The text names the holder, then the trait, then the trait's own text with all its bonuses.
    // That is why +5.00 appears under stat 20, although it belongs to stat 99, which the set
    // lacks. The bonus itself takes only the matching entries: 0.2 - 0.2 = 0.
    set.AddModifier(*plus, "Jan Novak");
    set.AddModifier(*minus, "Unit 1");
    const CampaignStat& sight = *set.GetStat(20);
    EXPECT_FLOAT_EQ(sight.bonus, 0.0f);
    EXPECT_EQ(sight.modifierText, "Jan Novak: Plus - Plus +0.20 +5.00 \nUnit 1: Minus - Minus -0.20 \n");
    EXPECT_TRUE(set.GetStat(1)->modifierText.empty()) << "a stat without a modifier is left alone";
    set.TrimModifierTexts();
    EXPECT_EQ(set.GetStat(20)->modifierText.back(), ' ') << "the final line end goes";

    // Trimming goes by length and does not look for a line end, so a text this short must be left
    // whole or it would lose its "b".
    set.GetStat(1)->modifierText = "ab";
    set.TrimModifierTexts();
    EXPECT_EQ(set.GetStat(1)->modifierText, "ab") << "2 characters are kept";
    set.ResetBonuses();
    EXPECT_TRUE(set.GetStat(20)->modifierText.empty());
}

TEST_F(CampaignStatsTest, TheBonusTextListsNonZeroBonusesOnly) {
    EXPECT_EQ(marksman->GetText(), "Marksman +0.50 ");
    // With nothing to list, the text is still the one space that otherwise separates the trait's
    // name from its first bonus.
    EXPECT_EQ(Trait(503, "Plain")->statModifiers.GetBonusText(), " ");
}

TEST_F(CampaignStatsTest, AMissingStatIsAnErrorAndNone) {
    CampaignStatSet set(*statsTemplate);
    // Callers get a null pointer for an unknown id and must check it before use.
    EXPECT_EQ(set.GetStat(29), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, {"29"}), 1);
}

TEST_F(CampaignStatsTest, AUnitRebuildsFromItsTypeItsTraitsAndItsAvailableSoldiersOnly) {
    CampaignManager::StartMission(1);
    QX_UnitSO& unit = *Unit(1);
    unit.soldiers[0]->AddTrait(marksman, false);
    unit.soldiers[1]->AddTrait(marksman, false);  // held twice: counts twice
    unit.soldiers[2]->AddTrait(steady, false);
    unit.soldiers[2]->AddTrait(care, false);      // unavailable: his traits count for nothing
    auto unitTrait = Trait(504, "Drilled");
    unitTrait->statModifiers.stats = {Modifier(20, 0.25f), Modifier(26, 0.5f)};
    unit.AddTrait(unitTrait, false);
    unit.RecalculateStats();

    const CampaignStat& sight = *unit.stats.GetStat(20);
    EXPECT_FLOAT_EQ(sight.baseValue, 3.0f) << "the unit type's sight range";
    // 0.25 from the unit's trait and 0.5 from each of the two available marksmen make 1.25; with
    // the base of 3.0 the value is 4.25.
    EXPECT_FLOAT_EQ(sight.bonus, 1.25f);
    EXPECT_FLOAT_EQ(sight.value, 4.25f);
    EXPECT_TRUE(sight.isRelevant);
    EXPECT_FALSE(unit.stats.GetStat(2)->isRelevant);
    // Position 0 means that the unit's own trait opens the text, ahead of the soldiers' lines.
    EXPECT_EQ(sight.modifierText.find("Unit 1: Drilled"), 0u) << "unit traits first";
    EXPECT_NE(sight.modifierText.find("Jan Novak: Marksman"), std::string::npos);
    EXPECT_EQ(sight.modifierText.find("Steady"), std::string::npos);
    EXPECT_FLOAT_EQ(unit.stats.GetStat(13)->value, 0.0f);
    EXPECT_FLOAT_EQ(unit.stats.GetStat(27)->value, 1.0f) << "no artillery: 1.0";

    // The range clamps the value (0 to 5).
    unit.soldiers[0]->RemoveTrait(marksman, false);
    // Repeated traits add up: nine copies give 2.25, the remaining marksman 0.5 and the base 3.0.
    // The sum of 5.75 is cut to 5.
    for (int i = 0; i < 8; ++i) unit.AddTrait(unitTrait, false);
    unit.RecalculateStats();
    EXPECT_FLOAT_EQ(unit.stats.GetStat(20)->value, 5.0f);
}

}  // namespace
}  // namespace game
