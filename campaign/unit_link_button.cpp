/*
 * Binds a button to a live unit and, on a click, hands that unit to the roster panel; OnClick does
 * nothing until Set has found a unit.
 */
#include "campaign/unit_link_button.h"

#include <fmt/format.h>

#include "campaign/campaign_manager.h"
#include "campaign/screen_helpers.h"
#include "campaign/soldier_roster_panel.h"
#include "platform/core/debug.h"

namespace game {

void UnitLinkButton::Set(SoldierRosterPanel* panel, int id) {
    roster = panel;
    // kNoUnit keeps the id already stored, so Set(panel, 13) looks up the button's own unitId.
    if (id != kNoUnit) unitId = id;
    unit = CampaignManager::FindUnit(unitId);
    if (!unit) return engine::Debug::LogError(fmt::format("UnitLinkButton: no campaign unit {}", unitId));
    if (engine::ui::Button* b = button.get()) b->interactable = (panel && panel->ShowAllByDefault()) || unit->isDeployed;
    SetText(label, FitText(TextOf(unit->title), kRowNameChars));
}

void UnitLinkButton::OnClick() {
    if (!unit) return;
    if (!unit->isDeployed && !(showAllEntry && showAllEntry->defaultBool)) return;
    SoldierRosterPanel* panel = roster.get();
    if (!panel) return;
    onClick.Invoke();
    panel->ShowUnit(unit);
}

}  // namespace game
