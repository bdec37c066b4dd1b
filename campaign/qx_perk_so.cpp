/*
 * Joins a trait's name and bonus text; without a name, only bonuses.
 */
#include "campaign/qx_perk_so.h"

#include "foundation/text_object.h"

namespace game {

std::string QX_PerkSO::GetText() const {
    return (displayName ? displayName->GetText() : std::string()) + statModifiers.GetBonusText();
}

}  // namespace game
