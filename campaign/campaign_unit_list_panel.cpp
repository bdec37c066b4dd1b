/*
 * Rebuilds the after-mission lists from CampaignManager's current data.
 * CampaignUnitListPanel::Refresh checks for a live state, then redraws units, header, score and
 * reports; each step fetches its own data, so each can also run alone. Rows are destroyed and
 * instantiated anew from prefabs, and a unit row draws itself once SetUnit gives it its unit.
 */
#include "campaign/campaign_unit_list_panel.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "campaign/campaign_manager.h"
#include "campaign/campaign_message_log_panel.h"
#include "campaign/screen_helpers.h"
#include "campaign/unit_link_button.h"
#include "frontend/scene_helpers.h"
#include "platform/core/debug.h"
#include "platform/core/scene_loader.h"

namespace game {

using engine::Debug;

void CampaignUnitRow::SetUnit(const std::shared_ptr<QX_UnitSO>& value) {
    unit = value;
    Refresh();
}

void CampaignUnitRow::Refresh() {
    if (!unit) return Debug::LogError("CampaignUnitRow.Refresh: no unit");
    SetText(nameText, FitText(TextOf(unit->title), kRowNameChars));
    ShowSprite(icon, unit->emblem);
    const std::optional<float> condition = unit->GetAverageCondition();
    // The slider is set without raising its change event, since this is a redraw and not player
    // input. No condition and a condition of zero both put it at 0; the text tells them apart, as
    // "-" and "0.00".
    if (engine::ui::Slider* s = conditionSlider.get()) s->SetValueWithoutNotify(condition.value_or(0.0f));
    SetText(conditionText, condition ? fmt::format("{:.2f}", *condition) : std::string(kNoCondition));
}

void CampaignUnitListPanel::Refresh() {
    if (!CampaignManager::GetState()) return Debug::LogError("CampaignUnitListPanel.Refresh: no campaign state");
    BuildUnitRows();
    DrawHeader();
    DrawScore();
    BuildReportRows();
}

void CampaignUnitListPanel::BuildUnitRows() {
    engine::Transform* content = unitContent.get();
    if (!content) return Debug::LogError("CampaignUnitListPanel: no unit content");
    // Old rows go first, otherwise each refresh would append a second set.
    DestroyChildrenOf(content->gameObject());
    std::vector<std::shared_ptr<QX_UnitSO>> units = CampaignManager::GetDeployedUnits();
    // Infinity stands for a null unit or one without a condition, which puts both behind every
    // real value: 0.8, none, 0.3 sorts to 0.3, 0.8, none.
    const auto key = [](const std::shared_ptr<QX_UnitSO>& u) {
        return u ? u->GetAverageCondition().value_or(std::numeric_limits<float>::infinity())
                 : std::numeric_limits<float>::infinity();
    };
    // Stable, so units with equal conditions keep the order in which the manager returned them and
    // do not swap places between refreshes.
    std::stable_sort(units.begin(), units.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    for (const auto& u : units) {
        // Null units share the infinite key with units that have no condition, so valid ones may
        // still follow and the loop must go on.
        if (!u) continue;
        engine::GameObject* row = engine::InstantiatePrefab(unitRowPrefab, content);
        if (!row) break;  // the prefab's error is reported; every further row would fail alike
        if (auto* r = row->GetComponent<CampaignUnitRow>()) r->SetUnit(u);
        if (auto* link = row->GetComponent<UnitLinkButton>()) link->Set(roster.get(), u->id);
    }
}

void CampaignUnitListPanel::DrawHeader() {
    const std::shared_ptr<QX_UnitSO> weakest = CampaignManager::FindWeakestUnit();
    if (!weakest) return SetText(headerText, {});
    std::string line;
    // The name is left out when the conditions are equal, as no unit is then weaker than the
    // others. The score part is added either way: a weakest condition of 0.4 gives 400.
    if (!CampaignManager::AreUnitConditionsEqual())
        line = TextOf(weakestLabel) + kSeparator + FitText(TextOf(weakest->title), kRowNameChars) + kSeparator +
               TextOf(nextDayLabel) + kSeparator;
    line += TextOf(scoreGainLabel) + kSeparator +
            std::to_string(CampaignManager::ToScorePoints(weakest->GetAverageCondition().value_or(0.0f)));
    SetText(headerText, std::move(line));
}

void CampaignUnitListPanel::DrawScore() { SetText(scoreText, std::to_string(CampaignManager::GetScore())); }

void CampaignUnitListPanel::BuildReportRows() {
    Debug::Log("CampaignUnitListPanel: report rows");
    engine::Transform* content = reportContent.get();
    // Cleared before the state check, so a call without a state leaves the list empty, not showing
    // old reports.
    if (content) DestroyChildrenOf(content->gameObject());
    const CampaignState* state = CampaignManager::GetState();
    if (!state) return Debug::LogError("CampaignUnitListPanel.BuildReportRows: no campaign state");
    if (!content) return;
    // Walks from the back, so the last record stored gets the top row.
    for (auto r = state->reportRecords.rbegin(); r != state->reportRecords.rend(); ++r) {
        engine::GameObject* row = engine::InstantiatePrefab(reportRowPrefab, content);
        if (!row) break;
        if (auto* m = row->GetComponent<CampaignMessageRow>()) m->SetRecord(*r);
    }
}

}  // namespace game
