// The campaign side of the mission services (mission/mission_services.h): the journal's records
// and a completed goal zone's campaign effects.
#include "campaign/mission_links.h"

#include <memory>

#include "campaign/campaign_manager.h"
#include "campaign/qx_glosary_so.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_unit_so.h"
#include "mission/goal_zone.h"
#include "mission/mission_services.h"

namespace game {
namespace {

// The zone's library assets, each as its campaign type (none when unset).
void ApplyGoalZoneEffects(const GoalZone& zone) {
    // The zone holds these assets under more general types. The cast gives null for an unset asset
    // and also for one of another type, so each effect below tests its pointer and is skipped on
    // its own.
    const auto glossaryEntry = std::dynamic_pointer_cast<QX_GlosarySO>(zone.glossaryEntry);
    const auto campaignUnit = std::dynamic_pointer_cast<QX_UnitSO>(zone.campaignUnit);
    const auto traitToAdd = std::dynamic_pointer_cast<QX_PerkSO>(zone.traitToAdd);
    const auto traitToRemove = std::dynamic_pointer_cast<QX_PerkSO>(zone.traitToRemove);
    const auto soldier = std::dynamic_pointer_cast<QX_SoldierSO>(zone.soldier);
    const auto lostUnit = std::dynamic_pointer_cast<QX_UnitSO>(zone.lostUnit);
    const bool log = zone.logTraitChange;
    // Clearing comes before traitToAdd is applied below, so one zone can replace a unit's traits;
    // in the reverse order the new trait would be cleared too.
    if (zone.clearTraits && campaignUnit) CampaignManager::ClearUnitTraits(campaignUnit->id);
    if (glossaryEntry) CampaignManager::UnlockGlossaryEntry(*glossaryEntry);
    if (campaignUnit) CampaignManager::MarkUnitDeployed(campaignUnit->id);
    for (const IntPair& award : zone.pointAwards) CampaignManager::AwardUnitPoints(award);
    // The soldier and the unit are tested separately: a zone that names both gives the trait to
    // each.
    if (traitToAdd && soldier) CampaignManager::AddSoldierTrait(*traitToAdd, *soldier, log);
    if (traitToAdd && campaignUnit) CampaignManager::AddUnitTrait(*traitToAdd, *campaignUnit, log);
    if (traitToRemove && soldier) CampaignManager::RemoveSoldierTrait(*traitToRemove, *soldier, log);
    // Comes last, so when lostUnit and campaignUnit are the same unit, it is marked deployed first
    // and lost afterwards.
    if (lostUnit) CampaignManager::MarkUnitLost(lostUnit->id, zone.lostWithCasualties);
}

}  // namespace

// Assigns both entries in the shared MissionServices object, replacing what they held. Neither
// function captures anything, so they stay valid after this call returns.
void LinkCampaignToMission() {
    MissionServices& s = MissionServices::Get();
    s.addJournalRecord = [](int kind, const std::string& text, const std::string& secondText) {
        CampaignManager::AddMessageRecord(kind, text, secondText);
    };
    s.applyGoalZoneEffects = ApplyGoalZoneEffects;
}

}  // namespace game
