// CampaignStatRow: one campaign stat of a unit on the roster -- its value, its bonus from traits
// as "(+0.50)" coloured by whether it helps, and a tooltip that lists where the bonus comes from.
// A stat the unit does not show (not relevant) hides the row.
//
//     row.SetStat(*unit.stats.GetStat(row.statId));
#pragma once

#include "campaign/campaign_stat_set.h"
#include "campaign/tooltip_popup.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/text.h"

namespace game {

class CampaignStatRow : public engine::Behaviour {
public:
    int statId = 0;
    engine::Ref<engine::ui::Text> valueText;
    engine::Ref<engine::ui::Text> bonusText;
    engine::Ref<TooltipTrigger> tooltip;
    engine::Color improvementColour{0.1f, 0.55f, 0.1f, 1.0f};
    engine::Color worseningColour{0.75f, 0.1f, 0.1f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("statId", statId);
        v("valueText", valueText);
        v("bonusText", bonusText);
        v("tooltip", tooltip);
        v("improvementColour", improvementColour);
        v("worseningColour", worseningColour);
    }

    // A stat that is not relevant hides the row; otherwise the row shows, with the value, the
    // bonus text and colour, and the tooltip (the stat's modifier text; off without a bonus).
    void SetStat(const CampaignStat& stat);

    // "0.50" below 10, the shortest form from 10 up ("12.5").
    static std::string ValueText(float value);
    // Empty for exactly 0; else "(", "+" when positive, the number ("0.50" below 1, negatives
    // included; the shortest form from 1 up), ")".
    static std::string BonusText(float bonus);
};

}  // namespace game
