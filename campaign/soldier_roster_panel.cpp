/*
 * Draws the campaign's selected unit with its traits, stats and soldiers, and hands the player's
 * choices to the campaign manager. The selection lives in the campaign state: Open and ShowUnit
 * both end in ShowSelectedUnit, which reads it there, goes back to the first trait, recalculates
 * the stats and rebuilds the soldier list. That list has a header row, the available soldiers, a
 * separator and the unavailable ones, with RosterSectionHeader serving both header and separator.
 * Soldier rows are filled through SoldierRowHook, so a filler has to be installed before the list
 * is drawn.
 */
#include "campaign/soldier_roster_panel.h"

#include <fmt/format.h>

#include "campaign/campaign_manager.h"
#include "campaign/screen_helpers.h"
#include "campaign/soldier_row_hook.h"
#include "frontend/scene_helpers.h"
#include "platform/core/debug.h"
#include "platform/core/scene_loader.h"

namespace game {

using engine::Debug;

void RosterSectionHeader::Set(const std::string& value, bool showAction) {
    valueText = value;
    SetText(label, TextOf(labelText) + kSeparator + value);
    SetShown(actionObject, showAction);
    // The two objects swap with the setting; a row that lacks either is taken to have no toggle
    // and is left alone.
    if (fallenShownObject && fallenHiddenObject) {
        const bool fallen = CampaignManager::GetShowFallenSoldiers();
        SetShown(fallenShownObject, fallen);
        SetShown(fallenHiddenObject, !fallen);
    }
}

void RosterSectionHeader::Recruit() { CampaignManager::RecruitForSelectedUnit(); }

void RosterSectionHeader::ToggleFallen() { CampaignManager::ToggleShowFallenSoldiers(); }

void SoldierRosterPanel::Open() {
    const CampaignState* state = CampaignManager::GetState();
    if (!state) return Debug::LogError("SoldierRosterPanel.Open: no campaign state");
    for (const auto& b : unitButtons)
        if (UnitLinkButton* button = b.get()) button->Set(this, UnitLinkButton::kNoUnit);
    const bool awaiting = CampaignManager::IsAwaitingNextDay();
    SetShown(notAwaitingObject, !awaiting);
    SetShown(awaitingObject, awaiting);
    SetShown(recruitAllowanceObject, awaiting);
    SetShown(perkPointsObject, awaiting);
    if (awaiting) {
        SetText(recruitAllowanceText, std::to_string(state->recruitAllowance));
        SetText(perkPointsText, std::to_string(state->perkPoints));
    }
    SetShown(devObject, ShowAllByDefault());
    ShowSelectedUnit();
}

void SoldierRosterPanel::ShowUnit(const std::shared_ptr<QX_UnitSO>& unit) {
    CampaignState* state = CampaignManager::GetState();
    if (!state) return Debug::LogError("SoldierRosterPanel.ShowUnit: no campaign state");
    // A null unit is stored too; ShowSelectedUnit then logs an error and leaves the previous
    // drawing in place.
    state->selectedUnit = unit;
    ShowSelectedUnit();
}

void SoldierRosterPanel::ShowSelectedUnit() {
    const CampaignState* state = CampaignManager::GetState();
    if (!state) return Debug::LogError("SoldierRosterPanel.ShowSelectedUnit: no campaign state");
    if (!state->selectedUnit) return Debug::LogError("SoldierRosterPanel.ShowSelectedUnit: no unit selected");
    // Held: the list below may mark soldiers surplus, which changes nothing about the selection.
    const std::shared_ptr<QX_UnitSO> shown = state->selectedUnit;
    QX_UnitSO& u = *shown;

    SetText(unitNameText, FitText(TextOf(u.title), kRowNameChars));
    std::string classes;
    for (const auto& c : u.unitClasses)
        if (c) classes += TextOf(c->title) + kClassSeparator;
    SetText(unitClassesText, std::move(classes));
    SetText(unitLevelText, std::to_string(u.level));
    ShowSprite(unitIcon, u.emblem);
    SetText(unitDisplayNameText, FitText(CampaignManager::GetUnitDisplayName(u, true), kRowNameChars));

    // The field is hidden at each draw but already holds the current name, or the default one, for
    // when it is opened. Writing it without notifying keeps this from counting as a rename.
    if (engine::ui::InputField* input = renameInput.get()) {
        input->gameObject().SetActive(false);
        input->SetTextWithoutNotify(u.customName.empty() ? std::string(kDefaultName) : u.customName);
    }
    SetText(unitDescriptionText, TextOf(u.description));
    if (UnitPointsBar* bar = pointsBar.get()) bar->Show(u.id, u.isLost);

    // Each full draw returns to the first trait, so the browser does not keep its place across
    // one.
    traitIndex = u.traits.empty() ? -1 : 0;
    DrawTraitBrowser(u);

    // Has to run before the rows below copy their values from u.stats.
    u.RecalculateStats();
    // Rows find their stat by id, not by position, so the scene may order them freely. The first
    // match is used, and a row without a match keeps what it showed.
    for (const auto& r : statRows) {
        CampaignStatRow* row = r.get();
        if (!row) continue;
        for (const CampaignStat& s : u.stats.stats) {
            if (s.statId != row->statId) continue;
            row->SetStat(s);
            break;
        }
    }
    DrawSoldierList(u);
}

void SoldierRosterPanel::DrawTraitBrowser(const QX_UnitSO& unit) {
    const int n = static_cast<int>(unit.traits.size());
    SetShown(prevTraitButton, traitIndex > 0);
    SetShown(prevTraitDisabled, traitIndex <= 0);
    SetShown(nextTraitButton, traitIndex + 1 < n);
    SetShown(nextTraitDisabled, traitIndex + 1 >= n);
    // The index is not clamped here: one outside the list, like a null entry, is drawn as no
    // trait.
    const QX_PerkSO* trait =
        traitIndex >= 0 && traitIndex < n ? unit.traits[static_cast<std::size_t>(traitIndex)].get() : nullptr;
    hasTrait = trait != nullptr;
    ShowSprite(traitIcon, trait ? trait->icon : noTraitSprite);
    SetText(traitTitleText, trait ? FitText(TextOf(trait->title), kRowNameChars) : std::string());
    SetText(traitSubtitleText, trait ? TextOf(trait->description) : std::string());
    SetText(traitDescriptionText, trait ? trait->GetText() : std::string());
    SetShown(noTraitObject, !hasTrait);
}

engine::GameObject* SoldierRosterPanel::AddRow(const std::string& prefab) {
    return engine::InstantiatePrefab(prefab, soldierContent.get());
}

void SoldierRosterPanel::DrawSoldierList(QX_UnitSO& u) {
    engine::Transform* content = soldierContent.get();
    if (!content) return Debug::LogError("SoldierRosterPanel: no soldier content");
    DestroyChildrenOf(content->gameObject());
    // Done before the header text and the split by availability read the soldiers, so that both
    // see the new marks.
    if (CampaignManager::IsAwaitingNextDay()) CampaignManager::MarkSurplusSoldiers(u);

    if (engine::GameObject* row = AddRow(headerRowPrefab))
        if (auto* header = row->GetComponent<RosterSectionHeader>())
            header->Set(u.GetStrengthText(), CampaignManager::CanRecruitForSelectedUnit());

    // Two passes keep the unit's order within each group: if of A, B and C only B has neither
    // portrait nor traits, the result is A, C, B.
    std::vector<std::shared_ptr<QX_SoldierSO>> ordered;
    for (const auto& s : u.soldiers)
        if (s && s->HasPortraitOrTraits()) ordered.push_back(s);
    for (const auto& s : u.soldiers)
        if (s && !s->HasPortraitOrTraits()) ordered.push_back(s);

    const auto& fill = *SoldierRowHook::setSoldier;
    // Without a filler the rows are still created and numbered but stay as the prefab has them;
    // the warning comes once per draw, not once per soldier.
    if (!fill && !u.soldiers.empty()) Debug::LogWarning("SoldierRosterPanel: no soldier row filler installed");
    int number = kFirstNumber;
    auto addSoldier = [&](const std::shared_ptr<QX_SoldierSO>& s) {
        engine::GameObject* row = AddRow(soldierRowPrefab);
        if (row && fill) fill(*row, s, number);
        // Counts even when no row could be made, so the number tells how many soldiers were
        // listed. It runs on across the separator: after three available soldiers the first
        // unavailable one gets kFirstNumber + 3. If it never moved, the list is empty and
        // noSoldiersObject is shown.
        ++number;
    };
    for (const auto& s : ordered)
        if (s->IsAvailable()) addSoldier(s);

    if (engine::GameObject* row = AddRow(separatorRowPrefab))
        if (auto* separator = row->GetComponent<RosterSectionHeader>()) separator->Set(u.GetUnavailableText(), true);

    const bool showFallen = CampaignManager::GetShowFallenSoldiers();
    // Walks the unit's own order, not the sorted one above. Living soldiers who are unavailable
    // are listed in any case, the fallen only while the setting is on.
    for (const auto& s : u.soldiers)
        if (s && !s->IsAvailable() && (s->isAlive || showFallen)) addSoldier(s);
    SetShown(noSoldiersObject, number == kFirstNumber);
}

void SoldierRosterPanel::PreviousTrait() {
    // The state is read again at each click, since the selected unit may have been changed from
    // outside this panel.
    const CampaignState* state = CampaignManager::GetState();
    if (!state || !state->selectedUnit || traitIndex <= 0) return;
    --traitIndex;
    DrawTraitBrowser(*state->selectedUnit);
    onTraitChanged.Invoke();
}

void SoldierRosterPanel::NextTrait() {
    const CampaignState* state = CampaignManager::GetState();
    // The size is cast to int so that the sum is compared as signed; with no traits, -1 + 1 >= 0
    // stops here.
    if (!state || !state->selectedUnit || traitIndex + 1 >= static_cast<int>(state->selectedUnit->traits.size()))
        return;
    ++traitIndex;
    DrawTraitBrowser(*state->selectedUnit);
    onTraitChanged.Invoke();
}

void SoldierRosterPanel::ShowTraitDetail() {
    // Set by the last DrawTraitBrowser; without a trait the detail would open over empty texts.
    if (!hasTrait) return;
    SetShown(traitDetailObject, true);
    SetShown(traitSummaryObject, false);
}

void SoldierRosterPanel::ShowTraitSummary() {
    SetShown(traitDetailObject, false);
    SetShown(traitSummaryObject, true);
}

void SoldierRosterPanel::AddPointsToSelectedUnit(int points) {
    const CampaignState* state = CampaignManager::GetState();
    if (!state || !state->selectedUnit) return;
    state->selectedUnit->AddPoints(points);
    // Comes after the points are added, so that the redraw shows the new total.
    CampaignManager::Refresh();
}

void SoldierRosterPanel::RenameUnit(const std::string& name) {
    Debug::Log(fmt::format("SoldierRosterPanel: unit renamed to '{}'", name));
    CampaignManager::RenameSelectedUnit(name);
}

void SoldierRosterPanel::HoldAfterMission() { CampaignManager::SetHoldAfterMission(true); }

void SoldierRosterPanel::ReleaseAfterMission() { CampaignManager::SetHoldAfterMission(false); }

}  // namespace game
