// CampaignState: the whole live campaign -- cloned units with their soldiers, the glossary, the
// journal, the message and report records, the recruit pool and the counters. A new campaign is
// built from the database's template state (the template constructor clones every unit, soldier
// and glossary entry); a slot of the campaign file is applied onto such a fresh state, matching
// units, soldiers, glossary entries and journal lines by id.
//
//     CampaignState state = CampaignState::FromTemplate(database->templateState);
//     state.ApplySaveData(file->normalSlot);           // a saved one
//     SaveFiles::SaveCampaignFile<CampaignSaveFile>(state.ToSaveData(), false);
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "campaign/campaign_log_entry.h"
#include "campaign/campaign_save_file.h"
#include "campaign/qx_glosary_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_unit_so.h"

namespace game {

struct CampaignState {
    std::vector<std::shared_ptr<QX_UnitSO>> units;
    // The unit the screens show and act on; not saved.
    std::shared_ptr<QX_UnitSO> selectedUnit;
    int score = 0;
    int perkPoints = 0;
    int recruitAllowance = 0;
    std::vector<std::shared_ptr<QX_GlosarySO>> glossary;
    std::vector<CampaignMessageRecord> messageRecords;
    std::vector<CampaignMessageRecord> reportRecords;
    int messageSequence = 0;
    int reportSequence = 0;
    int currentMissionId = 0;
    // Oldest first.
    std::vector<CampaignLogEntry> journal;
    int journalCounter = 0;
    int soldierCounter = 0;
    bool screenOpened = false;
    bool introLogged = false;
    std::vector<std::shared_ptr<QX_SoldierSO>> recruitPool;

    // The template's fields as a data asset holds them (the records are not part of a template).
    template <class V>
    void Fields(V& v) {
        v("units", units);
        v("score", score);
        v("perkPoints", perkPoints);
        v("recruitAllowance", recruitAllowance);
        v("glossary", glossary);
        v("messageSequence", messageSequence);
        v("reportSequence", reportSequence);
        v("journal", journal);
        v("journalCounter", journalCounter);
        v("soldierCounter", soldierCounter);
        v("screenOpened", screenOpened);
        v("introLogged", introLogged);
        v("recruitPool", recruitPool);
    }

    // A live state cloned from the template: units, glossary, journal and pool copied, records
    // empty, no selected unit, mission 0; then every unit recalculated.
    static CampaignState FromTemplate(const CampaignState& templateState);

    void RecalculateUnits();
    CampaignSaveData ToSaveData() const;
    // Applies a slot onto this fresh state (none: only the recalculation). A soldier ends up in
    // exactly one place: a template soldier the record puts in another unit or in the pool is
    // taken out of where the template had him. The soldier counter never falls below an id in use.
    void ApplySaveData(const std::optional<CampaignSaveData>& data);

    // The first soldier with that id in any unit's roster; none otherwise.
    std::shared_ptr<QX_SoldierSO> FindSoldier(int id) const;
    // The unit whose roster holds a soldier with that id; none otherwise.
    std::shared_ptr<QX_UnitSO> FindUnitOfSoldier(int id) const;
};

}  // namespace game
