/*
 * Turns base values and trait modifiers into the clamped values of a stat set. A rebuild resets
 * the bonuses, adds each trait through AddModifier, trims the texts once and then recalculates;
 * until that last step, value still holds the previous result. Stats are matched by id through
 * linear searches, and AddModifier and MarkRelevant ignore ids the set does not hold.
 */
#include "campaign/campaign_stat_set.h"

#include <algorithm>

#include <fmt/format.h>

#include "campaign/qx_perk_so.h"
#include "campaign/qx_stats_template_so.h"
#include "campaign/qx_unit_so.h"
#include "foundation/text_object.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"

namespace game {

void CampaignStat::Recalculate() { value = engine::Mathf::Clamp(baseValue + bonus, min, max); }

CampaignStatSet::CampaignStatSet(const QX_StatsTemplateSO& statsTemplate) { Init(statsTemplate); }

void CampaignStatSet::Init(const QX_StatsTemplateSO& statsTemplate) {
    stats.clear();
    stats.reserve(statsTemplate.stats.size());
    for (const CampaignStatDefinition& d : statsTemplate.stats) stats.emplace_back(d.statId, d.lowerIsBetter, d.min, d.max);
}

CampaignStat* CampaignStatSet::GetStat(int id) {
    // Const can be cast away because this overload is called on a non-const set, so the stat found
    // is itself writable.
    return const_cast<CampaignStat*>(static_cast<const CampaignStatSet&>(*this).GetStat(id));
}

const CampaignStat* CampaignStatSet::GetStat(int id) const {
    for (const CampaignStat& s : stats)
        if (s.statId == id) return &s;
    engine::Debug::LogError(fmt::format("CampaignStatSet.GetStat: the set has no stat {}", id));
    return nullptr;
}

void CampaignStatSet::ResetBonuses() {
    for (CampaignStat& s : stats) {
        s.bonus = 0.0f;
        s.modifierText.clear();
    }
}

void CampaignStatSet::ResetAll() {
    // Zeroes value directly without clamping, so a stat with min 1 reads 0 until it is
    // recalculated; modifier texts stay.
    for (CampaignStat& s : stats) s.baseValue = s.bonus = s.value = 0.0f;
}

void CampaignStatSet::MarkRelevant(const QX_UnitSO& unit) {
    for (CampaignStat& s : stats)
        s.isRelevant = std::find(unit.relevantStatIds.begin(), unit.relevantStatIds.end(), s.statId) !=
                       unit.relevantStatIds.end();
}

void CampaignStatSet::AddModifier(const QX_PerkSO& trait, const std::string& sourceName) {
    for (CampaignStat& s : stats) {
        const auto& mods = trait.statModifiers.stats;
        // Only the first match counts: a trait listing one id twice, with 0.2 and 0.3, adds 0.2.
        const auto m = std::find_if(mods.begin(), mods.end(), [&](const CampaignStat& x) { return x.statId == s.statId; });
        if (m == mods.end()) continue;
        s.bonus += m->bonus;
        s.modifierText += sourceName + kSourceSeparator + (trait.title ? trait.title->GetText() : std::string()) +
                          kTitleSeparator + trait.GetText() + kLineEnd;
    }
}

void CampaignStatSet::TrimModifierTexts() {
    // A second call would cut into the trait text, as the line end is already gone.
    for (CampaignStat& s : stats)
        if (s.modifierText.size() > 2) s.modifierText.pop_back();
}

void CampaignStatSet::RecalculateAll() {
    for (CampaignStat& s : stats) s.Recalculate();
}

std::string CampaignStatSet::GetBonusText() const {
    std::string text = " ";
    for (const CampaignStat& s : stats) {
        if (s.bonus == 0.0f) continue;
        text += fmt::format("{}{:.2f} ", s.bonus > 0.0f ? "+" : "", s.bonus);
    }
    return text;
}

}  // namespace game
