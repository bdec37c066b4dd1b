/*
 * Fills one roster row from a stat: value and bonus are formatted by two static helpers, then
 * written into the referenced widgets. The bonus string also steers the tooltip, where an empty
 * one clears it, so text, colour and tooltip agree on what counts as no bonus.
 */
#include "campaign/campaign_stat_row.h"

#include <fmt/format.h>

#include "campaign/screen_helpers.h"

namespace game {

std::string CampaignStatRow::ValueText(float value) {
    // The test is on the signed value, so -12.5 prints as "-12.50" while 12.5 stays "12.5".
    return value < 10.0f ? fmt::format("{:.2f}", value) : fmt::format("{}", value);
}

std::string CampaignStatRow::BonusText(float bonus) {
    if (bonus == 0.0f) return {};
    const std::string number = bonus < 1.0f ? fmt::format("{:.2f}", bonus) : fmt::format("{}", bonus);
    return "(" + std::string(bonus > 0.0f ? "+" : "") + number + ")";
}

void CampaignStatRow::SetStat(const CampaignStat& stat) {
    gameObject().SetActive(stat.isRelevant);
    if (!stat.isRelevant) return;
    SetText(valueText, ValueText(stat.value));
    const std::string bonus = BonusText(stat.bonus);
    if (engine::ui::Text* text = bonusText.get()) {
        text->text = bonus;
        const engine::Color good = stat.lowerIsBetter ? worseningColour : improvementColour;
        const engine::Color bad = stat.lowerIsBetter ? improvementColour : worseningColour;
        text->color = stat.bonus > 0.0f ? good : stat.bonus < 0.0f ? bad : engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    }
    if (TooltipTrigger* t = tooltip.get()) {
        if (bonus.empty())
            t->ClearText();
        else
            t->SetText(stat.modifierText);
    }
}

}  // namespace game
