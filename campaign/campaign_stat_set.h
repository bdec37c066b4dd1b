// The campaign stats of a campaign unit: a numbered stat (ids 0 to 28) with a base value from the
// unit type, a bonus summed from the traits of the unit and its available soldiers, and the value
// the battle code reads, baseValue + bonus clamped to the stat's range. A unit's set is built
// from its stats template and rebuilt whole by the unit's recalculation; a trait's stat modifiers
// are a set too, of which only statId and bonus count.
//
//     CampaignStatSet set(*template);        // one stat per definition, in template order
//     set.ResetBonuses();
//     set.AddModifier(trait, "Sgt Novak");   // bonus += the trait's modifier of each stat
//     set.TrimModifierTexts();
//     set.RecalculateAll();
//     float range = set.GetStat(20)->value;
#pragma once

#include <limits>
#include <string>
#include <vector>

namespace game {

class QX_PerkSO;
class QX_StatsTemplateSO;
class QX_UnitSO;

// One entry of a stats template.
struct CampaignStatDefinition {
    int statId = 0;
    // The screens show a positive bonus as bad and a negative one as good.
    bool lowerIsBetter = false;
    float min = -std::numeric_limits<float>::infinity();
    float max = std::numeric_limits<float>::infinity();

    template <class V>
    void Fields(V& v) {
        v("statId", statId);
        v("lowerIsBetter", lowerIsBetter);
        v("min", min);
        v("max", max);
    }
};

struct CampaignStat {
    int statId = 0;
    float baseValue = 0.0f;
    float bonus = 0.0f;
    // The last recalculation's clamped sum.
    float value = 0.0f;
    // The unit shows this stat.
    bool isRelevant = false;
    bool lowerIsBetter = false;
    // One line per bonus: source, trait title and trait text; empty after a bonus reset.
    std::string modifierText;
    float min = -std::numeric_limits<float>::infinity();
    float max = std::numeric_limits<float>::infinity();

    CampaignStat() = default;
    CampaignStat(int id, bool lowerBetter, float lo, float hi)
        : statId(id), lowerIsBetter(lowerBetter), min(lo), max(hi) {}

    // value = Clamp(baseValue + bonus, min, max).
    void Recalculate();

    template <class V>
    void Fields(V& v) {
        v("statId", statId);
        v("baseValue", baseValue);
        v("bonus", bonus);
        v("value", value);
        v("isRelevant", isRelevant);
        v("lowerIsBetter", lowerIsBetter);
        v("modifierText", modifierText);
        v("min", min);
        v("max", max);
    }
};

class CampaignStatSet {
public:
    // Separators of a modifier line: "<source>: <title> - <trait text>\n".
    static constexpr const char* kSourceSeparator = ": ";
    static constexpr const char* kTitleSeparator = " - ";
    static constexpr const char* kLineEnd = "\n";

    std::vector<CampaignStat> stats;

    CampaignStatSet() = default;
    // One stat per definition of the template, in its order (Init).
    explicit CampaignStatSet(const QX_StatsTemplateSO& statsTemplate);
    void Init(const QX_StatsTemplateSO& statsTemplate);

    // The first stat with that id; none, with an error naming the id, when the set lacks it.
    CampaignStat* GetStat(int id);
    const CampaignStat* GetStat(int id) const;
    // Every bonus 0 and every modifier text empty.
    void ResetBonuses();
    // Every base value, bonus and value 0.
    void ResetAll();
    // isRelevant exactly for the ids in the unit's relevantStatIds.
    void MarkRelevant(const QX_UnitSO& unit);
    // For each stat, the trait's first modifier of the same id (if any) adds its bonus and a line
    // naming the source to the modifier text.
    void AddModifier(const QX_PerkSO& trait, const std::string& sourceName);
    // Drops the last character (the final line end) of every modifier text longer than 2.
    void TrimModifierTexts();
    void RecalculateAll();
    // " " followed by each non-zero bonus, "+0.20 " or "-0.10 "; stat names are not included.
    std::string GetBonusText() const;

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
    }
};

}  // namespace game
