// CampaignLogEntry: one journal line of the campaign -- its number, its kind (the event) and what
// it is about (a unit, a glossary entry, a trait, a soldier, two ranks; any may be empty) -- with
// the texts and pictures of its journal row. The save record stores every reference by id (666
// for a line without a unit); a loaded line resolves the unit and glossary entry to library
// assets and the soldier to the live state's rosters.
#pragma once

#include <memory>
#include <string>

#include "campaign/campaign_save_file.h"
#include "campaign/qx_event_so.h"
#include "campaign/qx_glosary_so.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_rank_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_unit_so.h"

namespace game {

struct CampaignState;

struct CampaignLogEntry {
    int entryNumber = 0;
    std::shared_ptr<QX_EventSO> event;
    std::shared_ptr<QX_UnitSO> unit;
    std::shared_ptr<QX_GlosarySO> glossaryEntry;
    std::shared_ptr<QX_PerkSO> trait;
    std::shared_ptr<QX_SoldierSO> soldier;
    std::shared_ptr<QX_RankSO> oldRank;
    std::shared_ptr<QX_RankSO> newRank;
    // Set by the journal screen once shown.
    bool isSeen = false;

    template <class V>
    void Fields(V& v) {
        v("entryNumber", entryNumber);
        v("event", event);
        v("unit", unit);
        v("glossaryEntry", glossaryEntry);
        v("trait", trait);
        v("soldier", soldier);
        v("oldRank", oldRank);
        v("newRank", newRank);
        v("isSeen", isSeen);
    }

    CampaignLogEntry() = default;
    // A line from its record: the soldier from the state's rosters, every other reference
    // through the manager's libraries.
    CampaignLogEntry(const CampaignLogEntrySave& save, const CampaignState& state);

    CampaignLogEntrySave ToSave() const;
    void ApplySave(const CampaignLogEntrySave& save) { isSeen = save.isSeen; }

    // The row: picture, portrait, icon, subject, detail and name texts.
    std::shared_ptr<engine::Sprite> GetPicture() const;
    std::shared_ptr<QX_SoldierPortraitSO> GetPortrait() const;
    std::shared_ptr<engine::Sprite> GetIcon() const;
    std::string GetSubject() const;
    std::string GetDetail() const;
    std::string GetName() const;
};

}  // namespace game
