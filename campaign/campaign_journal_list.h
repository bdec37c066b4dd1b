// The campaign journal screen: CampaignJournalList lists every line of the live campaign state's
// journal, newest first, one CampaignJournalRow per line. Lines the player had not seen yet are
// marked on their rows and count as seen from then on; the seen ones stay listed, so the whole
// history shows again in the next mission's scene.
//
//     journalList.Refresh();     // also when enabled, with refreshOnEnable
#pragma once

#include <optional>
#include <string>

#include "campaign/campaign_log_entry.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// One journal line: title of its event, name, subject and detail texts, its picture (resized to
// the sprite's size), its icon and the portrait layers of the soldier it names.
class CampaignJournalRow : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::Text> subjectText;
    engine::Ref<engine::ui::Text> detailText;
    engine::Ref<engine::ui::Image> pictureImage;
    engine::Ref<engine::ui::Image> iconImage;
    engine::Ref<engine::ui::Image> portraitLayerA;
    engine::Ref<engine::ui::Image> portraitLayerB;
    engine::Ref<engine::ui::Image> portraitLayerC;
    std::optional<CampaignLogEntry> entry;
    // Shown exactly while the line shown was new to the player.
    engine::Ref<engine::GameObject> unseenObject;

    template <class V>
    void Fields(V& v) {
        v("titleText", titleText);
        v("nameText", nameText);
        v("subjectText", subjectText);
        v("detailText", detailText);
        v("pictureImage", pictureImage);
        v("iconImage", iconImage);
        v("portraitLayerA", portraitLayerA);
        v("portraitLayerB", portraitLayerB);
        v("portraitLayerC", portraitLayerC);
        v("unseenObject", unseenObject);
    }

    // Stores a copy of the line and refreshes.
    void SetEntry(const CampaignLogEntry& line);
    // Draws the stored line (its isSeen decides the unseen mark); an error without one.
    void Refresh();
    // Destroys the row's object.
    void Close();
};

class CampaignJournalList : public engine::Behaviour {
public:
    bool refreshOnEnable = true;
    std::string rowPrefab;
    // Shown exactly while the journal has no line.
    engine::Ref<engine::GameObject> emptyObject;

    template <class V>
    void Fields(V& v) {
        v("refreshOnEnable", refreshOnEnable);
        v("rowPrefab", rowPrefab);
        v("emptyObject", emptyObject);
    }

    // Replaces the rows (children of the list's own object) by one row per journal line, from the
    // last line to the first; each line is marked seen once its row is drawn. An error without a
    // live state (the rows stay).
    void Refresh();

protected:
    void OnEnable() override {
        if (refreshOnEnable) Refresh();
    }
};

}  // namespace game
