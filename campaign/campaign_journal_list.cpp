/*
 * Rebuilds the journal screen from the live campaign state: the list destroys its old rows, makes
 * one from the prefab for each line and hands it that line. A row draws from its own copy, so it
 * can be redrawn without the list. The unseen mark depends on the order, since the copy is taken
 * before the line in the state is set as seen.
 */
#include "campaign/campaign_journal_list.h"

#include "campaign/campaign_manager.h"
#include "campaign/screen_helpers.h"
#include "frontend/scene_helpers.h"
#include "platform/core/debug.h"
#include "platform/core/scene_loader.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

void ShowLayer(const engine::Ref<engine::ui::Image>& image, const std::shared_ptr<engine::Sprite>& layer) {
    // A missing layer leaves the image's present sprite in place, so one set in the prefab stays
    // visible.
    if (engine::ui::Image* i = image.get(); i && layer) i->sprite = layer;
}

// A layer image draws only with a sprite: a line without a soldier shows no empty portrait.
void HideEmpty(const engine::Ref<engine::ui::Image>& image) {
    if (engine::ui::Image* i = image.get()) i->SetEnabled(i->sprite != nullptr);
}

}  // namespace

void CampaignJournalRow::SetEntry(const CampaignLogEntry& line) {
    entry = line;
    Refresh();
}

void CampaignJournalRow::Refresh() {
    if (!entry) return engine::Debug::LogError("CampaignJournalRow.Refresh: no journal line");
    const CampaignLogEntry& e = *entry;
    SetText(titleText, e.event ? TextOf(e.event->title) : std::string());
    SetText(subjectText, e.GetSubject());
    SetText(detailText, e.GetDetail());
    if (engine::ui::Image* picture = pictureImage.get()) {
        // Assigned even when null, unlike the icon and portrait layers, so no earlier picture
        // remains.
        picture->sprite = e.GetPicture();
        // An image without a sprite would draw a blank box: the row's frame behind it shows instead.
        picture->SetEnabled(picture->sprite != nullptr);
        if (picture->sprite)
            if (auto* rt = picture->gameObject().GetComponent<engine::ui::RectTransform>())
                rt->sizeDelta = {picture->sprite->rect().width, picture->sprite->rect().height};
    }
    if (const std::shared_ptr<QX_SoldierPortraitSO> portrait = e.GetPortrait()) {
        ShowLayer(portraitLayerA, portrait->layer3);
        ShowLayer(portraitLayerB, portrait->layer4);
        ShowLayer(portraitLayerC, portrait->layer2);
    }
    // Runs without a portrait too, since the images may hold no sprite of their own.
    for (const auto* layer : {&portraitLayerA, &portraitLayerB, &portraitLayerC}) HideEmpty(*layer);
    SetText(nameText, FitText(e.GetName(), kWideRowNameChars));
    if (engine::ui::Image* icon = iconImage.get()) {
        // A line without an icon keeps the sprite the image already has; the image is disabled
        // only if there is none.
        if (std::shared_ptr<engine::Sprite> sprite = e.GetIcon()) icon->sprite = std::move(sprite);
        icon->SetEnabled(icon->sprite != nullptr);
    }
    SetShown(unseenObject, !e.isSeen);
}

void CampaignJournalRow::Close() { engine::Destroy(gameObject()); }

void CampaignJournalList::Refresh() {
    CampaignState* state = CampaignManager::GetState();
    if (!state) return engine::Debug::LogError("CampaignJournalList.Refresh: no campaign state");
    DestroyChildrenOf(gameObject());
    for (auto line = state->journal.rbegin(); line != state->journal.rend(); ++line) {
        engine::GameObject* row = engine::InstantiatePrefab(rowPrefab, &transform());
        if (!row) break;  // the prefab's error is reported; every further row would fail alike
        if (auto* r = row->GetComponent<CampaignJournalRow>()) r->SetEntry(*line);
        // Changes the line in the state, not the row's copy, so the mark stays on this row and is
        // gone at the next rebuild.
        line->isSeen = true;
    }
    SetShown(emptyObject, state->journal.empty());
}

}  // namespace game
