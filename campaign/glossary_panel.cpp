/*
 * Builds the glossary screen from the live campaign state. GlossaryPanel::Rebuild empties both
 * lists, filters the entries, picks a list for each and instantiates a row there; GlossaryRow then
 * fills in its own texts and picture, and the row's link button is pointed at the roster or
 * disabled.
 */
#include "campaign/glossary_panel.h"

#include "campaign/campaign_manager.h"
#include "campaign/screen_helpers.h"
#include "campaign/unit_link_button.h"
#include "frontend/scene_helpers.h"
#include "platform/core/debug.h"
#include "platform/core/scene_loader.h"

namespace game {

void GlossaryRow::SetEntry(const std::shared_ptr<QX_GlosarySO>& value) {
    entry = value;
    // A null entry is stored, but the texts and picture keep what they showed before.
    if (!entry) return;
    SetText(titleText, FitText(CampaignManager::GetGlossaryDisplayName(*entry, true), kRowNameChars));
    SetText(subjectText, TextOf(entry->description));
    ShowSprite(pictureImage, entry->picture);
}

void GlossaryPanel::Rebuild() {
    const CampaignState* state = CampaignManager::GetState();
    if (!state) return engine::Debug::LogError("GlossaryPanel.Rebuild: no campaign state");
    if (engine::Transform* t = firstList.get()) DestroyChildrenOf(t->gameObject());
    if (engine::Transform* t = secondList.get()) DestroyChildrenOf(t->gameObject());
    // Without the setting, locked entries stay hidden.
    const bool showAll = showAllEntry && showAllEntry->defaultBool;
    bool any = false;
    for (const auto& entry : state->glossary) {
        if (!entry || (!entry->isUnlocked && !showAll)) continue;
        // A listKind of 2, or a list not assigned in the scene, gives null and the entry is
        // skipped.
        engine::Transform* list = entry->listKind == 0 ? firstList.get() : entry->listKind == 1 ? secondList.get() : nullptr;
        if (!list) continue;
        engine::GameObject* row = engine::InstantiatePrefab(rowPrefab, list);
        if (!row) break;  // the prefab's error is reported; every further row would fail alike
        // Set only once a row exists, so entries that were filtered out or failed to instantiate
        // do not hide the empty notice.
        any = true;
        if (auto* r = row->GetComponent<GlossaryRow>()) r->SetEntry(entry);
        auto* link = row->GetComponent<UnitLinkButton>();
        if (!link) continue;
        if (entry->unitId != UnitLinkButton::kNoUnit)
            link->Set(roster.get(), entry->unitId);
        else if (engine::ui::Button* b = link->button.get())
            b->interactable = false;  // an entry about no unit has no roster to open
    }
    SetShown(emptyObject, !any);
}

}  // namespace game
