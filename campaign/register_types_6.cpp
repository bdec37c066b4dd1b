// One group of RegisterCampaignTypes(): the campaign's unit screens -- the soldier roster with
// its section rows, points bar, stat rows and unit link buttons, the journal, glossary and message
// log screens, the unit list, and the relay that redraws them when the campaign changes; the groups are listed in register_types_groups.h.
#include "campaign/register_types_groups.h"

#include "campaign/campaign_changed_relay.h"
#include "campaign/campaign_journal_list.h"
#include "campaign/campaign_message_log_panel.h"
#include "campaign/campaign_stat_row.h"
#include "campaign/campaign_unit_list_panel.h"
#include "campaign/glossary_panel.h"
#include "campaign/soldier_roster_panel.h"
#include "campaign/unit_link_button.h"
#include "campaign/unit_points_bar.h"
#include "platform/core/type_registry.h"

namespace game {

// Lists and their rows are registered as separate types, so a new kind of row needs its own entry
// here besides that of its list.
void RegisterCampaignTypes6() {
    auto& r = engine::TypeRegistry::Get();
    // Several names, such as PreviousTrait, ShowTraitDetail and HoldAfterMission, are also hooked
    // on SoldierDetailPanel. They point to this class's own methods, so a change there does not
    // carry over to the roster.
    r.RegisterComponent<SoldierRosterPanel>("SoldierRosterPanel")
        .Hook("Open", &SoldierRosterPanel::Open)
        .Hook("ShowSelectedUnit", &SoldierRosterPanel::ShowSelectedUnit)
        .Hook("PreviousTrait", &SoldierRosterPanel::PreviousTrait)
        .Hook("NextTrait", &SoldierRosterPanel::NextTrait)
        .Hook("ShowTraitDetail", &SoldierRosterPanel::ShowTraitDetail)
        .Hook("ShowTraitSummary", &SoldierRosterPanel::ShowTraitSummary)
        .Hook("AddPointsToSelectedUnit", &SoldierRosterPanel::AddPointsToSelectedUnit)
        .Hook("RenameUnit", &SoldierRosterPanel::RenameUnit)
        .Hook("HoldAfterMission", &SoldierRosterPanel::HoldAfterMission)
        .Hook("ReleaseAfterMission", &SoldierRosterPanel::ReleaseAfterMission);
    r.RegisterComponent<RosterSectionHeader>("RosterSectionHeader")
        .Hook("Recruit", &RosterSectionHeader::Recruit)
        .Hook("ToggleFallen", &RosterSectionHeader::ToggleFallen);
    // The points bar and the stat row offer no method by name; other code has to reach them
    // through the component itself.
    r.RegisterComponent<UnitPointsBar>("UnitPointsBar");
    r.RegisterComponent<CampaignStatRow>("CampaignStatRow");
    r.RegisterComponent<UnitLinkButton>("UnitLinkButton").Hook("OnClick", &UnitLinkButton::OnClick);
    // The row has its own Refresh and Close, while the journal list below has a Refresh of its
    // own; the two entries do not call each other through this registration.
    r.RegisterComponent<CampaignJournalRow>("CampaignJournalRow")
        .Hook("Refresh", &CampaignJournalRow::Refresh)
        .Hook("Close", &CampaignJournalRow::Close);
    r.RegisterComponent<CampaignJournalList>("CampaignJournalList").Hook("Refresh", &CampaignJournalList::Refresh);
    r.RegisterComponent<GlossaryRow>("GlossaryRow");
    r.RegisterComponent<GlossaryPanel>("GlossaryPanel").Hook("Rebuild", &GlossaryPanel::Rebuild);
    r.RegisterComponent<CampaignMessageRow>("CampaignMessageRow");
    // Message kinds 0, 1, 4 and 5 have a hook each, while 2 and 3 share one and so are switched
    // together. The mission toggles have one hook per number from 1 to 9, beside the general
    // SelectMission; a tenth toggle would need both a method in the panel and a line here.
    r.RegisterComponent<CampaignMessageLogPanel>("CampaignMessageLogPanel")
        .Hook("SetUpMissionToggles", &CampaignMessageLogPanel::SetUpMissionToggles)
        .Hook("RequestRebuild", &CampaignMessageLogPanel::RequestRebuild)
        .Hook("SetShowKind0", &CampaignMessageLogPanel::SetShowKind0)
        .Hook("SetShowKind1", &CampaignMessageLogPanel::SetShowKind1)
        .Hook("SetShowKind4", &CampaignMessageLogPanel::SetShowKind4)
        .Hook("SetShowKinds2And3", &CampaignMessageLogPanel::SetShowKinds2And3)
        .Hook("SetShowKind5", &CampaignMessageLogPanel::SetShowKind5)
        .Hook("SelectMission", &CampaignMessageLogPanel::SelectMission)
        .Hook("OnMissionToggle1", &CampaignMessageLogPanel::OnMissionToggle1)
        .Hook("OnMissionToggle2", &CampaignMessageLogPanel::OnMissionToggle2)
        .Hook("OnMissionToggle3", &CampaignMessageLogPanel::OnMissionToggle3)
        .Hook("OnMissionToggle4", &CampaignMessageLogPanel::OnMissionToggle4)
        .Hook("OnMissionToggle5", &CampaignMessageLogPanel::OnMissionToggle5)
        .Hook("OnMissionToggle6", &CampaignMessageLogPanel::OnMissionToggle6)
        .Hook("OnMissionToggle7", &CampaignMessageLogPanel::OnMissionToggle7)
        .Hook("OnMissionToggle8", &CampaignMessageLogPanel::OnMissionToggle8)
        .Hook("OnMissionToggle9", &CampaignMessageLogPanel::OnMissionToggle9);
    r.RegisterComponent<CampaignUnitRow>("CampaignUnitRow").Hook("Refresh", &CampaignUnitRow::Refresh);
    // This relay has no hooks, unlike the unit row and the unit list around it, whose Refresh can
    // be bound by name.
    r.RegisterComponent<CampaignChangedRelay>("CampaignChangedRelay");
    r.RegisterComponent<CampaignUnitListPanel>("CampaignUnitListPanel").Hook("Refresh", &CampaignUnitListPanel::Refresh);
}

}  // namespace game
