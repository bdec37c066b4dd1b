/*
 * Lists the campaign's stored message records for one mission at a time, one prefab row per
 * record, filtered by kind. The switch handlers only store the new filter or mission and request a
 * rebuild. Update then does the work, one refreshStep per call: build the rows, find the layout
 * component, switch the content object off, switch it on again. The mission toggles and the rows
 * both depend on selectedMission and on the state held by CampaignManager.
 */
#include "campaign/campaign_message_log_panel.h"

#include <fmt/format.h>

#include "campaign/campaign_manager.h"
#include "campaign/screen_helpers.h"
#include "frontend/scene_helpers.h"
#include "platform/core/debug.h"
#include "platform/core/scene_loader.h"

namespace game {

using engine::Debug;

void CampaignMessageRow::SetRecord(const CampaignMessageRecord& value) {
    record = value;
    if (engine::ui::Text* t = firstText.get()) {
        t->text = value.text;
        const engine::Color colours[] = {colourKind0, colourKind1, colourKind2, colourKind3, colourKind4, colourKind5};
        // A kind outside 0 to 5 has no entry in the array, so such a record leaves the text in the
        // colour it already had.
        if (value.kind >= 0 && value.kind <= 5) t->color = colours[value.kind];
    }
    SetText(secondText, value.secondText);
}

void CampaignMessageLogPanel::SetUpMissionToggles() {
    if (!CampaignManager::GetState()) return Debug::LogError("CampaignMessageLogPanel: no campaign state");
    selectedMission = CampaignManager::GetCurrentMissionId();
    if (selectedMission == 0) Debug::LogError("CampaignMessageLogPanel: no current campaign mission");
    // While this is set, OnMissionToggle ignores changes made by the code below. Each later exit
    // has to clear it, or the player's own clicks would be ignored too.
    togglesUpdating = true;
    for (std::size_t i = 0; i < missionToggles.size(); ++i) {
        engine::ui::Toggle* t = missionToggles[i].get();
        if (!t) continue;
        t->interactable = true;
        t->SetIsOn(false);
        // Mission ids count from 1, toggles from 0: with current mission 3, indexes 0 to 2 stay
        // usable and 3 onwards are locked.
        if (static_cast<int>(i) > selectedMission - 1) t->interactable = false;
    }
    if (selectedMission < 1) {
        Debug::LogError(fmt::format("CampaignMessageLogPanel: mission {} has no toggle", selectedMission));
        togglesUpdating = false;
        return;
    }
    if (selectedMission > static_cast<int>(missionToggles.size())) {
        togglesUpdating = false;
        return;
    }
    if (engine::ui::Toggle* t = missionToggles[static_cast<std::size_t>(selectedMission - 1)].get()) t->SetIsOn(true);
    togglesUpdating = false;
}

void CampaignMessageLogPanel::SetShowKind0(bool on) {
    showKind0 = on;
    RequestRebuild();
}

void CampaignMessageLogPanel::SetShowKind1(bool on) {
    showKind1 = on;
    RequestRebuild();
}

void CampaignMessageLogPanel::SetShowKind4(bool on) {
    showKind4 = on;
    RequestRebuild();
}

void CampaignMessageLogPanel::SetShowKinds2And3(bool on) {
    showKinds2And3 = on;
    RequestRebuild();
}

void CampaignMessageLogPanel::SetShowKind5(bool on) {
    showKind5 = on;
    RequestRebuild();
}

void CampaignMessageLogPanel::SelectMission(int missionId) {
    selectedMission = missionId;
    RequestRebuild();
}

void CampaignMessageLogPanel::OnMissionToggle(int missionId, bool on) {
    // Only the toggle being turned on names the new mission; an off event carries no choice.
    if (togglesUpdating || !on) return;
    selectedMission = missionId;
    RequestRebuild();
}

bool CampaignMessageLogPanel::ShowsKind(int kind) const {
    switch (kind) {
        case 0: return showKind0;
        case 1: return showKind1;
        case 2:
        case 3: return showKinds2And3;
        case 4: return showKind4;
        case 5: return showKind5;
        // A kind without a switch can't be filtered out.
        default: return true;
    }
}

void CampaignMessageLogPanel::BuildRows() {
    Debug::Log(fmt::format("CampaignMessageLogPanel: records of mission {}", selectedMission));
    engine::ui::RectTransform* parent = content.get();
    // Old rows go before the state is checked, so a missing state leaves the list empty instead of
    // showing stale records.
    if (parent) DestroyChildrenOf(parent->gameObject());
    const CampaignState* state = CampaignManager::GetState();
    if (!state) return Debug::LogError("CampaignMessageLogPanel: no campaign state");
    if (!parent) return;
    for (const CampaignMessageRecord& r : state->messageRecords) {
        if (!ShowsKind(r.kind) || r.missionId != selectedMission) continue;
        engine::GameObject* row = engine::InstantiatePrefab(rowPrefab, &parent->gameObject().transform());
        if (!row) break;  // the prefab's error is reported; every further row would fail alike
        if (auto* m = row->GetComponent<CampaignMessageRow>()) m->SetRecord(r);
    }
}

void CampaignMessageLogPanel::Update() {
    // The counter stops by itself on reaching kIdle; a lower value without a case just lets one
    // call pass.
    if (refreshStep >= kIdle) return;
    engine::ui::RectTransform* parent = content.get();
    switch (refreshStep) {
        case 1: BuildRows(); break;
        case 2:
            // The canvas lays its elements out as it draws each frame, so the layout pass only
            // needs the content's layout component in place.
            if (!contentLayout && parent) contentLayout = parent->gameObject().GetComponent<engine::ui::GridLayoutGroup>();
            break;
        case 3:
            if (parent) parent->gameObject().SetActive(false);
            break;
        case 4:
            if (parent) parent->gameObject().SetActive(true);
            break;
        default: break;
    }
    ++refreshStep;
}

}  // namespace game
