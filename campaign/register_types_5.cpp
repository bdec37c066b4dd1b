// One group of RegisterCampaignTypes(): the campaign menu's mission list and switch, and the
// soldier detail panel with its pop-up rows; the groups are listed in register_types_groups.h.
#include "campaign/register_types_groups.h"

#include "campaign/campaign_menu_toggle.h"
#include "campaign/campaign_mission_list.h"
#include "campaign/soldier_detail_panel.h"
#include "mission/mission_stats.h"
#include "platform/core/type_registry.h"

namespace game {

// The three main components here hook a Refresh under the same text. The name is chained to its
// own component's registration, so the entries belong to different types; a hook moved past a
// semicolon would need a new chain.
void RegisterCampaignTypes5() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<CampaignMissionList>("CampaignMissionList")
        .Hook("Refresh", &CampaignMissionList::Refresh)
        .Hook("OnStartClicked", &CampaignMissionList::OnStartClicked)
        .Hook("OnReplayClicked", &CampaignMissionList::OnReplayClicked)
        .Hook("OnAbandonClicked", &CampaignMissionList::OnAbandonClicked)
        .Hook("OnBriefingClicked", &CampaignMissionList::OnBriefingClicked)
        .Hook("OnContinueCampaignClicked", &CampaignMissionList::OnContinueCampaignClicked);
    // Refresh and OnValueChanged are separate entries, so redrawing the switch and reacting to a
    // changed value can be asked for independently.
    r.RegisterComponent<CampaignMenuToggle>("CampaignMenuToggle")
        .Hook("Refresh", &CampaignMenuToggle::Refresh)
        .Hook("OnValueChanged", &CampaignMenuToggle::OnValueChanged);
    // Roster rows depend on this type too: the row hook installed by RegisterCampaignTypes looks
    // for a SoldierDetailPanel on the row and only logs a warning when there is none. Most actions
    // come in pairs, such as start and cancel or open and close, so a change to one half usually
    // concerns the other.
    r.RegisterComponent<SoldierDetailPanel>("SoldierDetailPanel")
        .Hook("Refresh", &SoldierDetailPanel::Refresh)
        .Hook("PreviousTrait", &SoldierDetailPanel::PreviousTrait)
        .Hook("NextTrait", &SoldierDetailPanel::NextTrait)
        .Hook("SelectBadge", &SoldierDetailPanel::SelectBadge)
        .Hook("ShowTraitDetail", &SoldierDetailPanel::ShowTraitDetail)
        .Hook("ShowTraitSummary", &SoldierDetailPanel::ShowTraitSummary)
        .Hook("RaiseAfterMissionA", &SoldierDetailPanel::RaiseAfterMissionA)
        .Hook("RaiseAfterMissionB", &SoldierDetailPanel::RaiseAfterMissionB)
        .Hook("OnStartOrder", &SoldierDetailPanel::OnStartOrder)
        .Hook("OnCancelOrder", &SoldierDetailPanel::OnCancelOrder)
        .Hook("OnStartCourse", &SoldierDetailPanel::OnStartCourse)
        .Hook("OnCancelCourse", &SoldierDetailPanel::OnCancelCourse)
        .Hook("OnStartDischarge", &SoldierDetailPanel::OnStartDischarge)
        .Hook("OnCancelDischarge", &SoldierDetailPanel::OnCancelDischarge)
        .Hook("OpenTransferChoice", &SoldierDetailPanel::OpenTransferChoice)
        .Hook("CloseTransferChoice", &SoldierDetailPanel::CloseTransferChoice)
        .Hook("OpenPerkChoice", &SoldierDetailPanel::OpenPerkChoice)
        .Hook("ClosePerkChoice", &SoldierDetailPanel::ClosePerkChoice)
        .Hook("RemoveSelectedTrait", &SoldierDetailPanel::RemoveSelectedTrait)
        .Hook("Rename", &SoldierDetailPanel::Rename)
        .Hook("HoldAfterMission", &SoldierDetailPanel::HoldAfterMission)
        .Hook("ReleaseAfterMission", &SoldierDetailPanel::ReleaseAfterMission);
    // The rows of the transfer and perk choices are components of their own, apart from the panel
    // that opens and closes those choices. Each offers just its click.
    r.RegisterComponent<TransferTargetRow>("TransferTargetRow").Hook("OnClick", &TransferTargetRow::OnClick);
    r.RegisterComponent<PerkChoiceRow>("PerkChoiceRow").Hook("OnClick", &PerkChoiceRow::OnClick);
}

}  // namespace game
